#pragma once
// Marks a scroll view template and names the object that scrolls inside it.
#include "platform/engine.h"

namespace platform::ui {
class RectTransform;
}

class ScrollContent : public platform::Component {
 public:
  platform::ui::RectTransform* Content = nullptr;
  platform::ui::RectTransform* GetContent() const { return Content; }
};
