#pragma once
// A thin bar at the edge of a scrolling list: its thumb's length is the share of the list in
// view and it moves with the list, so a player sees there is more and where they are in it.
#include "platform/engine.h"

namespace platform::ui {
class RectTransform;
class ScrollRect;
}  // namespace platform::ui

class ScrollMark : public platform::Component {
 public:
  platform::ui::ScrollRect* View = nullptr;
  platform::ui::RectTransform* Thumb = nullptr;  // anchored at the top of the bar
  float Length = 0;                              // the bar's length, canvas units

  void LateUpdate() override;
  // The thumb's length and its distance from the bar's top for a list of `total` with `shown`
  // of it in view, scrolled by `offset` from its top.
  static glm::vec2 Place(float total, float shown, float offset, float length);
};

// Puts a bar on the list's edge (the left one in a right-to-left language); none when the list
// has nothing to scroll.
void AddScrollMark(platform::GameObject& list, bool rightToLeft);
