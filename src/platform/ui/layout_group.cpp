/*
 * Measures and places a stack of child rects along the axis chosen by vertical_, both passes
 * walking the same filtered children so that the measured length agrees with the placed one.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

namespace platform::ui {

namespace {
// Inactive children and those without a RectTransform are skipped, so they take neither room nor
// spacing.
template <typename Fn>
void EachChild(const Transform& t, Fn fn) {
  for (Transform* c : t.children())
    if (c->gameObject()->activeSelf())
      if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) fn(*rt);
}
}  // namespace

glm::vec2 LayoutGroup::PreferredSize(TextRenderer*) const {
  const int main = vertical_ ? 1 : 0, cross = 1 - main;
  glm::vec2 size(0.0f);
  int n = 0;
  EachChild(transform(), [&](RectTransform& rt) {
    const glm::vec2 s = rt.sizeDelta;  // children are pinned by the group: size = sizeDelta
    size[main] += s[main];
    size[cross] = std::max(size[cross], s[cross]);
    ++n;
  });
  // Spacing goes between children only: three of 20 with spacing 5 take 60 + 10 = 70, and an empty
  // group adds none.
  if (n > 1) size[main] += spacing * static_cast<float>(n - 1);
  size += glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
  return size;
}

void LayoutGroup::ArrangeChildren(TextRenderer*) {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  const Rect r = self->rect();
  const float innerW = r.width - padding.left - padding.right;
  const float innerH = r.height - padding.top - padding.bottom;
  float cursor = 0.0f;
  EachChild(transform(), [&](RectTransform& rt) {
    // Pin each child to the group's top-left corner and place it by its pivot.
    rt.anchorMin = rt.anchorMax = glm::vec2(0.0f, 1.0f);
    glm::vec2 size = rt.sizeDelta;
    if (vertical_) {
      if (childForceExpand) size.x = innerW;
      rt.sizeDelta = size;
      // Offsets run down from the top edge and y is up, hence the minus signs: top padding 10,
      // height 20 and pivot 0.5 give -20 for the first child.
      rt.anchoredPosition = {padding.left + size.x * rt.pivot.x,
                             -(padding.top + cursor) - size.y * (1 - rt.pivot.y)};
      cursor += size.y + spacing;
    } else {
      if (childForceExpand) size.y = innerH;
      rt.sizeDelta = size;
      rt.anchoredPosition = {padding.left + cursor + size.x * rt.pivot.x,
                             -padding.top - size.y * (1 - rt.pivot.y)};
      cursor += size.x + spacing;
    }
  });
}

}  // namespace platform::ui
