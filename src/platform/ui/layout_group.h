#pragma once
// Stacks the active children one after another (top to bottom, or left to right) with
// padding and spacing, canvas units. Children keep their own size along the stacking axis;
// across it they fill the group when `childForceExpand` is set.
#include "platform/ui/layout_controller.h"
#include "platform/ui/rect_transform.h"

namespace platform::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public LayoutController {
 public:
  Padding padding;
  float spacing = 0.0f;
  bool childForceExpand = false;  // stretch children across the stacking axis

  void ArrangeChildren(TextRenderer* text) override;
  // Padding, children and spacing along both axes.
  glm::vec2 PreferredSize(TextRenderer* text) const;

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace platform::ui
