/*
 * Builds a scroll bar for a list that overflows its view and keeps the thumb in step with it.
 * AddScrollMark creates the track and thumb once and hands them to a ScrollMark, whose LateUpdate
 * turns the list's current height and offset into the thumb's size and position through Place.
 */
#include "uihelpers/scroll_mark.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/rounded_image.h"

glm::vec2 ScrollMark::Place(float total, float shown, float offset, float length) {
  // A list that fits gets a full-length thumb; returning here also keeps both divisions below from
  // a zero divisor.
  if (total <= shown || total <= 0) return {length, 0};
  // With length 200, total 1000 and shown 250 the thumb is 50, and offset 375 is half of the 750
  // hidden, so it sits 75 down. The 12% floor, 24 here, keeps it visible on very long lists.
  const float thumb = std::max(length * 0.12f, length * shown / total);
  const float share = std::clamp(offset / (total - shown), 0.0f, 1.0f);
  return {thumb, share * (length - thumb)};
}

void ScrollMark::LateUpdate() {
  if (!View || !Thumb || !View->content) return;
  auto* view = View->GetComponent<platform::ui::RectTransform>();
  if (!view) return;
  const glm::vec2 p = Place(View->content->rect().height, view->rect().height,
                            View->content->anchoredPosition.y, Length);
  Thumb->sizeDelta.y = p.x;
  // Distance from the top becomes a negative y because y grows upwards.
  Thumb->anchoredPosition.y = -p.y;
}

void AddScrollMark(platform::GameObject& list, bool rightToLeft) {
  auto* view = list.GetComponent<platform::ui::ScrollRect>();
  auto* rt = list.GetComponent<platform::ui::RectTransform>();
  if (!view || !rt || !view->content) return;
  // Leaves 12 units free at each end, matching the -12 offset of the bar below.
  const float length = rt->rect().height - 24;
  if (view->content->rect().height <= rt->rect().height) return;
  platform::Engine& e = view->engine();
  auto place = [&](const char* name, platform::Transform* parent, glm::vec2 anchor) {
    auto* r =
        platform::ui::CreateUIObject(e, name, parent)->GetComponent<platform::ui::RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = {0.5f, 1};
    return r;
  };
  const float x = rightToLeft ? 14.0f : -14.0f;
  auto* bar = place("ScrollBar", &list.transform(), {rightToLeft ? 0.0f : 1.0f, 1});
  bar->anchoredPosition = {x, -12};
  bar->sizeDelta = {10, length};
  auto* track = bar->gameObject()->AddComponent<RoundedImage>();
  track->color = platform::Color{1, 1, 1, 0.12f};
  track->radius = 5;
  track->raycastTarget = false;
  auto* thumb = place("Thumb", &bar->transform(), {0.5f, 1});
  thumb->sizeDelta = {10, length};
  auto* look = thumb->gameObject()->AddComponent<RoundedImage>();
  look->color = platform::Color{1, 1, 1, 0.55f};
  look->radius = 5;
  look->raycastTarget = false;
  auto* mark = list.AddComponent<ScrollMark>();
  mark->View = view;
  mark->Thumb = thumb;
  mark->Length = length;
  mark->LateUpdate();
}
