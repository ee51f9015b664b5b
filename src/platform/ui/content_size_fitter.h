#pragma once
// Sizes its rect to the preferred size of what it holds: a layout group's children, else the
// graphic on the object (text measures itself), canvas units.
#include "platform/ui/layout_controller.h"

namespace platform::ui {

class ContentSizeFitter : public LayoutController {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::PreferredSize;

  void FitSize(TextRenderer* text) override;
  // Refit now instead of at the next layout pass (text from the UI system when present).
  void SetLayoutHorizontal();
  void SetLayoutVertical();

 private:
  void Fit(TextRenderer* text, bool h, bool v);
};

}  // namespace platform::ui
