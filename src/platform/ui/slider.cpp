/*
 * Keeps one value within its range and mirrors it in the anchors of the fill and handle rects. A
 * press or drag is turned into a fraction along the bar by SetFromPointer, then passes through
 * SetNormalizedValue and SetValue, which clean it, move the visuals and raise the callback on a
 * change.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {
bool Vertical(Slider::Direction d) {
  return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
}  // namespace

float Slider::Clean(float v) const {
  // The range may run backwards (min above max), while clamp needs its bounds in order. NaN and
  // infinities become the lower bound.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clean(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  // Compared after cleaning: with wholeNumbers, setting 2.3 over 2 rounds back to 2 and raises
  // nothing.
  const float before = value_;
  SetValueWithoutNotify(v);
  if (value_ != before) onValueChanged.Raise(value_);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A backward range works: from 10 to 0, the value 7.5 gives
  // -2.5 / -10 = 0.25.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Fits the value to range fields set directly, without raising onValueChanged.
  value_ = Clean(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = Vertical(direction) ? 1 : 0;
  const float t = normalizedValue();
  const bool rev = Reversed(direction);
  if (RectTransform* fill = fillRect.get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // The fill grows from the far end when reversed: t = 0.25 spans anchors 0.75 to 1, otherwise 0
    // to 0.25.
    if (rev)
      lo[axis] = 1.0f - t;
    else
      hi[axis] = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* h = handleRect.get()) {
    const float at = rev ? 1.0f - t : t;
    h->anchorMin[axis] = h->anchorMax[axis] = at;
  }
}

void Slider::SetFromPointer(const PointerEventData& e) {
  // The bar is the area the handle (else the fill) moves in.
  RectTransform* area = nullptr;
  if (RectTransform* h = handleRect.get()) area = h->parent();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parent();
  if (!area) area = GetComponent<RectTransform>();
  glm::vec2 local;
  if (!area || !area->ScreenToLocal(e.position, local)) return;
  const Rect r = area->rect();
  const int axis = Vertical(direction) ? 1 : 0;
  // Guards the division below against a bar with no length; the value stays as it was.
  if (r.size()[axis] <= 0) return;
  float t = std::clamp((local[axis] - r.min()[axis]) / r.size()[axis], 0.0f, 1.0f);
  if (Reversed(direction)) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e);
}

}  // namespace platform::ui
