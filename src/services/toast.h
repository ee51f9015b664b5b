#pragma once
// The in-game toast: a short text in a panel that fades away by itself, one at a time.
// Persistent; a later copy removes itself.
#include <string>

#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/template.h"

class Toast : public platform::Component {
 public:
  static platform::Ref<Toast> instance;

  platform::Template ToastReplace;  // the toast panel, carrying a ToastReplacer
  platform::Ref<platform::GameObject> Buffer;
  platform::Transform* Parent = nullptr;  // where panels are made (the toast canvas)

  void Awake() override;
  // Shows `Text` unless a toast is on screen (then the text is dropped).
  static void CallToast(const std::string& Text);
  void Test() { CallToast("Video is Loading ...."); }
};
