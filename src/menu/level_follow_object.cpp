/*
 * Moves a marker along the curve's anchors and scrolls the list in step with it. MoveToLevel
 * starts two separate sequences, Follow for the marker and ScrollAlong for the list, both
 * beginning DeltaLevel anchors before the target. Follow ends by calling Leave, which hides the
 * marker and puts a Point in its place; StopScroll does the same early if the marker is still on
 * its way.
 */
#include "menu/level_follow_object.h"

#include <algorithm>

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/scroll_rect.h"

namespace {
// An index out of range or an empty slot gives the origin instead of failing.
glm::vec3 Anchor(BezierCurve* c, int i) {
  const auto& pts = c->points();
  if (i < 0 || static_cast<std::size_t>(i) >= pts.size() || !pts[static_cast<std::size_t>(i)])
    return glm::vec3(0.0f);
  return pts[static_cast<std::size_t>(i)]->transform().localPosition();
}
}  // namespace

// The level scene's physics step is program-wide: the follower keeps it at the same value.
void LevelFollowObject::Awake() { engine().time().fixedDeltaTime = 0.005; }

void LevelFollowObject::MoveToLevel(int Level) {
  if (!gameObject()->activeInHierarchy()) return;
  // From here on Level is an anchor index, not a level number.
  if (AnchorOfLevel) Level = AnchorOfLevel(Level);
  // The old run has to stop first, or two sequences would move the same marker. A run replaced
  // this way leaves no Point.
  StopSequence(follow_);
  StopSequence(scroll_);
  arrived_ = false;
  follow_ = StartSequence(Follow(Level));
  if (Scroll) scroll_ = StartSequence(ScrollAlong(Level));
}

void LevelFollowObject::Leave() {
  if (FollowObject) FollowObject->SetActive(false);
  if (Point && FollowObject) {
    platform::Transform* parent = PointParent ? PointParent : FollowObject->transform().parent();
    platform::GameObject* p = engine().Instantiate(Point, parent);
    if (p) p->transform().SetLocalPosition(FollowObject->transform().localPosition());
  }
}

core::Sequence LevelFollowObject::Follow(int Level) {
  if (FollowObject) FollowObject->SetActive(true);
  if (Trail) Trail->SetActive(false);
  const int count = Curve ? Curve->pointCount() : 0;
  const int a = std::clamp(Level - DeltaLevel, 0, std::max(0, count - 1));
  if (Curve && count > 0 && FollowObject)
    FollowObject->transform().SetLocalPosition(Anchor(Curve, a));
  if (Trail) Trail->SetActive(true);
  // For anchor 7 and DeltaLevel 3 this walks 4-5, 5-6 and 6-7; a target past the end stops at the
  // last anchor.
  for (int i = a; i < Level && i + 1 < count; ++i) {
    float t = 0;
    do {
      // At Speed 5 and a 0.005 step, t grows by 0.025, about 40 steps for a segment of whatever
      // length.
      t = std::clamp(t + Speed * static_cast<float>(time().fixedDeltaTime), 0.0f, 1.0f);
      if (FollowObject)
        FollowObject->transform().SetLocalPosition(Anchor(Curve, i) +
                                                   (Anchor(Curve, i + 1) - Anchor(Curve, i)) * t);
      co_await core::Wait::PhysicsStep();
    } while (t < 1);
  }
  arrived_ = true;
  Leave();
  follow_ = 0;
}

core::Sequence LevelFollowObject::ScrollAlong(int Level) {
  const int count = Curve ? Curve->pointCount() : 0;
  if (count < 2 || !Scroll) co_return;
  // Progress is the straight-line distance from anchor 0, not the length along the path.
  auto d = [&](int x) {
    return glm::distance(Anchor(Curve, 0), Anchor(Curve, std::clamp(x, 0, count - 1)));
  };
  const float D = d(count - 1);
  if (D <= 0) co_return;
  const int a = std::clamp(Level - DeltaLevel, 0, count - 1);
  const float start = d(a) / D, end = d(Level) / D;
  float pos = start;
  Scroll->SetVerticalNormalizedPosition(pos);
  while (pos != end) {
    // The clamp makes pos land exactly on end, which is what lets the loop's exact comparison
    // finish.
    pos = std::clamp(pos + Speed * 0.05f * static_cast<float>(time().fixedDeltaTime), start, end);
    Scroll->SetVerticalNormalizedPosition(pos);
    co_await core::Wait::PhysicsStep();
  }
  scroll_ = 0;
}

void LevelFollowObject::StopScroll() {
  StopSequence(follow_);
  StopSequence(scroll_);
  // After a normal arrival the flag is already true, so no second Point is left.
  if (!arrived_) {
    arrived_ = true;
    Leave();
  }
}
