#pragma once
// Sizes a scroll content once it is shown: the real content's size, plus an optional bottom
// panel once the privacy consent has been given; then the list starts at its top.
#include "platform/engine.h"

namespace platform::ui {
class RectTransform;
class ScrollRect;
}  // namespace platform::ui

class ContentResize : public platform::Component {
 public:
  platform::ui::ScrollRect* Scroll = nullptr;
  platform::ui::RectTransform* Transform = nullptr;
  platform::ui::RectTransform* DownPanel = nullptr;
  // The consent flag's key (the privacy-consent screen stores it).
  const char* ConsentKey = "PrivacyAgree_SaveKey";

  void OnEnable() override;
  void Resize();
};
