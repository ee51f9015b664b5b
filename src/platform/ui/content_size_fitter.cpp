/*
 * Measures the object once and writes the result to its rect on the chosen axes; the layout pass
 * enters through FitSize, direct callers through the two SetLayout methods, and all three end in
 * Fit.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_system.h"

namespace platform::ui {

void ContentSizeFitter::Fit(TextRenderer* text, bool h, bool v) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  glm::vec2 preferred;
  // A group wins over a graphic, so a panel with a background image takes its children's size.
  if (auto* group = GetComponent<LayoutGroup>())
    preferred = group->PreferredSize(text);
  else if (auto* g = GetComponent<Graphic>())
    preferred = g->PreferredSize(text);
  else
    return;
  // Both axes use the measurement taken before either write.
  if (h) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
  if (v) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

void ContentSizeFitter::FitSize(TextRenderer* text) {
  Fit(text, horizontalFit == FitMode::PreferredSize, verticalFit == FitMode::PreferredSize);
}

void ContentSizeFitter::SetLayoutHorizontal() {
  auto* ui = engine().GetSystem<UISystem>();
  Fit(ui ? ui->text() : nullptr, horizontalFit == FitMode::PreferredSize, false);
}

void ContentSizeFitter::SetLayoutVertical() {
  auto* ui = engine().GetSystem<UISystem>();
  Fit(ui ? ui->text() : nullptr, false, verticalFit == FitMode::PreferredSize);
}

}  // namespace platform::ui
