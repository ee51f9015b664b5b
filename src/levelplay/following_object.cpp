/*
 * Moves a sprite around a ring of points offset from the curve's anchors. SetCurve builds the ring
 * and places the sprite, NextStep sets up one leg between two corners, and FixedUpdate moves along
 * it and asks for the next. An empty ring clears Curve, which keeps FixedUpdate idle.
 */
#include "levelplay/following_object.h"

#include <algorithm>

#include "levelplay/bezier_curve.h"
#include "levelplay/generate_cross_lines.h"
#include "platform/transform.h"

void FollowingObject::SetCurve(BezierCurve* curve, float DeltaLine, int Start,
                               Line::Dir Direction) {
  Curve = curve;
  Points = curve ? curve->GetAnchorPoints() : std::vector<BezierPoint*>{};
  Poses = GenerateCrossLines::CreateShiftedLine(Points, DeltaLine);
  Clockwise = Direction == Line::Dir::Clockwise ? -1 : 1;
  if (Poses.empty()) {
    Curve = nullptr;
    return;
  }
  // A start index past the ring is pulled to its last point.
  NextPointIndex = std::clamp(Start, 0, static_cast<int>(Poses.size()) - 1);
  transform().SetPosition(Poses[static_cast<std::size_t>(NextPointIndex)]);
  t = 0;
  NextStep();
}

void FollowingObject::NextStep() {
  const int n = static_cast<int>(Poses.size());
  CurrentPoint = Poses[static_cast<std::size_t>(NextPointIndex)];
  NextPointIndex += Clockwise;
  // With 5 points, index 4 steps forward to 0, and 0 steps back to 4.
  if (NextPointIndex >= n) NextPointIndex = 0;
  if (NextPointIndex < 0) NextPointIndex = n - 1;
  NextPoint = Poses[static_cast<std::size_t>(NextPointIndex)];
  // t is a share of the leg, so speed is divided by length: 5 units per second on a 2 unit leg
  // gives 2.5 legs per second.
  const float length = glm::length(glm::vec2(NextPoint - CurrentPoint));
  // The hop between the repeated corner and the first one has no length: it takes one step.
  CalculatedSpeed = length > 0 ? Speed / length : 1e9f;
  if (length > 0) transform().SetRotation(Line::UpAlong(glm::vec2(NextPoint - CurrentPoint)));
}

void FollowingObject::FixedUpdate() {
  if (!Curve) return;
  transform().SetPosition(glm::mix(CurrentPoint, NextPoint, t));
  t = std::min(t + static_cast<float>(time().fixedDeltaTime) * CalculatedSpeed, 1.0f);
  if (t >= 1) {
    NextStep();
    t = 0;
  }
}
