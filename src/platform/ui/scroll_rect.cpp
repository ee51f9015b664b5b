/*
 * Moves a content rect behind a masked view by drag, wheel, code or its own momentum. Bounds
 * measures the content in the view's space, and Offset turns that into the correction that brings
 * it back over the view; dragging, wheel and the frame update all rely on that pair. Pointer
 * events set the position at once, while LateUpdate coasts or springs back when no drag is on and
 * derives velocity_ from the content's movement during one. Positions set by drag, wheel or
 * momentum pass through SetContentPosition, which holds disabled axes and raises onValueChanged.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_mask_2d.h"

namespace platform::ui {

namespace {

// Critically damped spring towards target (the usual game-programming smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // A step that would pass the target stops on it and drops the speed, so the spring doesn't swing
  // to the other side.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

// Resistance past the edge: the further out, the less the content follows the finger.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0.0f;
  // Grows with the distance but stays below viewSize: 100 past the edge of a view of 200 gives
  // about 43.
  return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
         (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::EnsureMask() {
  if (RectTransform* v = View())
    if (!v->gameObject()->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::Awake() { EnsureRectTransform(gameObject()); }

void ScrollRect::OnEnable() {
  EnsureMask();
  RectTransform* c = content.get();
  // Starting from the current position keeps the first LateUpdate from taking an old one for
  // movement.
  prevPosition_ = c ? c->anchoredPosition : glm::vec2(0.0f);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  moving_ = false;
  velocity_ = glm::vec2(0.0f);
}

bool ScrollRect::Bounds(Rect& view, Rect& bounds) const {
  RectTransform* v = View();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  view = v->rect();
  // Goes from content to root canvas to view space, so scale and rotation between the two are
  // counted.
  const glm::mat3 toView = glm::inverse(v->LocalToCanvas()) * c->LocalToCanvas();
  const Rect r = c->rect();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 p :
       {r.min(), r.max(), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
    const glm::vec2 q(toView * glm::vec3(p, 1.0f));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // Content smaller than the view behaves as if it were view-sized, placed by its pivot.
  glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  for (int a = 0; a < 2; ++a) {
    const float excess = view.size()[a] - size[a];
    if (excess > 0) {
      // Content of 60 in a view of 100 with pivot 1 has its centre lowered by 20: the top edge
      // stays and the added room lies below.
      centre[a] -= excess * (c->pivot[a] - 0.5f);
      size[a] = view.size()[a];
    }
  }
  bounds = Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  return true;
}

// Gives the correction to add after moving by delta; zero means no edge has come inside the view.
// With the view at 0..100 and bounds at 0..300, a delta of 20 gives -20. Bounds are at least
// view-sized, so one edge per axis is enough to test.
glm::vec2 ScrollRect::Offset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view, b;
  if (!Bounds(view, b)) return offset;
  const bool on[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!on[a]) continue;
    const float lo = b.min()[a] + delta[a], hi = b.max()[a] + delta[a];
    if (lo > view.min()[a] + 0.001f)
      offset[a] = view.min()[a] - lo;
    else if (hi < view.max()[a] - 0.001f)
      offset[a] = view.max()[a] - hi;
  }
  return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  // An unchanged position raises no event.
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  c->ApplyToTransform();
  onValueChanged.Raise(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
  Rect view, b;
  if (!Bounds(view, b)) return glm::vec2(0.0f);
  glm::vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    const float hidden = b.size()[a] - view.size()[a];
    // With nothing hidden the division has no meaning, so the answer is just 0 or 1 by the side
    // the content is off to.
    if (hidden <= 0.001f)
      out[a] = view.min()[a] > b.min()[a] + 0.001f ? 1.0f : 0.0f;
    else
      out[a] = (view.min()[a] - b.min()[a]) / hidden;
  }
  return out;
}

void ScrollRect::SetAxis(float v, int axis) {
  Rect view, b;
  RectTransform* c = content.get();
  if (!Bounds(view, b) || !c) return;
  const float hidden = b.size()[axis] - view.size()[axis];
  // The inverse of normalizedPosition: view minimum 0, 200 hidden and v 0.25 put the content's
  // minimum at -50.
  const float targetMin = view.min()[axis] - v * hidden;
  glm::vec2 p = c->anchoredPosition;
  p[axis] += targetMin - b.min()[axis];
  if (std::abs(p[axis] - c->anchoredPosition[axis]) > 0.01f) {
    // Set directly: a position set from code is kept even on a disabled axis.
    c->anchoredPosition = p;
    c->ApplyToTransform();
    onValueChanged.Raise(normalizedPosition());
  }
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  SetAxis(p.x, 0);
  // Bounds are measured afresh here, after the x move; each axis that moves raises its own event.
  SetAxis(p.y, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  // The start is kept in the view's space, which stays put while the content moves under the
  // pointer.
  if (!v || !c || !v->ScreenToLocal(e.position, pointerStart_)) return;
  contentStart_ = c->anchoredPosition;
  dragging_ = true;
  onBeginDrag.Raise(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = View();
  RectTransform* c = content.get();
  glm::vec2 local;
  if (!dragging_ || !v || !c || !v->ScreenToLocal(e.position, local)) return;
  // Counted from the start of the drag rather than the last event, so edge corrections don't pile
  // up.
  glm::vec2 pos = contentStart_ + (local - pointerStart_);
  const glm::vec2 offset = Offset(pos - c->anchoredPosition);
  // This puts the content exactly at the edge; elastic movement then gives part of the overshoot
  // back, so a pull of 100 past a view of 200 shows about 43.
  pos += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = v->rect();
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0.0f) pos[a] -= RubberDelta(offset[a], view.size()[a]);
  }
  SetContentPosition(pos);
  onDrag.Raise(e);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Raise(e);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c || dragging_) return;
  // Wheel away from the user shows what is above: the content moves down.
  glm::vec2 delta = -e.scrollDelta * scrollSensitivity;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  velocity_ = glm::vec2(0.0f);
  glm::vec2 pos = c->anchoredPosition + delta;
  // The wheel stops at the edge even in elastic mode.
  if (movementType != MovementType::Unrestricted) pos += Offset(pos - c->anchoredPosition);
  SetContentPosition(pos);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  EnsureMask();
  const float dt = static_cast<float>(time().unscaledDeltaTime);
  const glm::vec2 before = prevPosition_;
  // Leaves before the division by dt; prevPosition_ is kept, so movement made now counts in the
  // next frame with time.
  if (dt <= 0.0f) {
    moving_ = false;
    return;
  }
  const glm::vec2 current = c->anchoredPosition;
  const glm::vec2 offset = Offset(glm::vec2(0.0f));
  if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
    glm::vec2 pos = current;
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        pos[a] = SmoothDamp(current[a], current[a] + offset[a], speed, elasticity, dt);
        velocity_[a] = std::abs(speed) < 1.0f ? 0.0f : speed;
      } else if (inertia) {
        // The power makes the slowdown depend on time, not frame count: two steps of dt / 2 slow
        // it as much as one of dt.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        pos[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    // Coasting may have run past an edge, so clamped content is brought back before the position
    // is set.
    if (movementType == MovementType::Clamped) pos += Offset(pos - current);
    SetContentPosition(pos);
  }
  if (dragging_ && inertia) {
    const glm::vec2 v = (c->anchoredPosition - prevPosition_) / dt;
    // Blends over about a tenth of a second to even out jerky pointer input; a longer frame takes
    // the new speed whole.
    velocity_ = glm::mix(velocity_, v, std::min(1.0f, dt * 10.0f));
  }
  if (!horizontal) velocity_.x = 0.0f;
  if (!vertical) velocity_.y = 0.0f;
  prevPosition_ = c->anchoredPosition;
  // Compared with the last update's position, so drags, wheel steps and moves from code count as
  // well.
  moving_ = prevPosition_ != before;
}

}  // namespace platform::ui
