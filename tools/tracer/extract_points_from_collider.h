#pragma once
// Builds a curve's anchors from a picture's outline polygon (what the picture's polygon
// collider holds), and the ring shifted beside that curve.
#include <vector>

#include "level_data.h"

namespace tracer {

class ExtractPointsFromCollider {
 public:
  float Strength = 5;     // degrees: straighter points than this are dropped
  float Scale = 3;        // outline units -> curve units
  float ShiftPoints = 1;  // offset of the shifted ring

  std::vector<Vec2> Curve;         // filled by OverrideBezierLine
  std::vector<Vec2> ShiftedCurve;  // filled by CreateShifted

  // Replaces Curve with the outline's points p0..pm-1 that make a real corner: p(i) stays when
  // the angle at p(i-1) between the directions to p(i) and to p(i+1) exceeds Strength
  // (indexes wrap), scaled by Scale.
  void OverrideBezierLine(const std::vector<Vec2>& outline);

  // ShiftedCurve = the offset ring of Curve for ShiftPoints.
  void CreateShifted();

  // Offset ring of a closed polygon: n + 1 corners (the first repeated last), each shifted by
  // delta to the left of the direction of travel (right for a negative delta). Parallel
  // neighbours give the zero point, as the level line does.
  static std::vector<Vec2> CreateShiftedLine(const std::vector<Vec2>& positions, double delta);
};

}  // namespace tracer
