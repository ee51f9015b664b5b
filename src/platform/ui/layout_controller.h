#pragma once
// Components that size their rect or place their children; the UI system runs them each
// layout pass: FitSize bottom-up (children first), then ArrangeChildren top-down.
#include "platform/engine.h"

namespace platform {
class TextRenderer;
}

namespace platform::ui {

class LayoutController : public Component {
 public:
  virtual void FitSize(TextRenderer*) {}
  virtual void ArrangeChildren(TextRenderer*) {}
};

}  // namespace platform::ui
