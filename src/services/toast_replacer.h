#pragma once
// Inside a toast panel: stays fully opaque for Delay seconds of game time, then fades by Speed
// per step and takes its panel down.
#include <string>

#include "platform/engine.h"

namespace platform::ui {
class Graphic;
class Text;
}  // namespace platform::ui

class ToastReplacer : public platform::Component {
 public:
  platform::ui::Graphic* Background = nullptr;
  platform::ui::Text* Text = nullptr;
  float Delay = 1.5f;
  float Speed = 0.05f;

  void Awake() override;
  void SetText(const std::string& text);
  void CallDisappear();
  int FadeSteps() const { return fadeSteps_; }

 private:
  core::Sequence Fade();
  int fadeSteps_ = 0;
};
