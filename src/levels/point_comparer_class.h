#pragma once
// Orders level records by the anchor count of their curves, fewest first.
#include "levels/level_params.h"

namespace platform {
class Engine;
}

class PointComparerClass {
 public:
  // The engine is needed only for curve templates that were not made from a level file: their
  // prototype is read (without instantiating) to count its anchors.
  explicit PointComparerClass(platform::Engine* engine = nullptr) : engine_(engine) {}

  // 0 for equal counts, +1 when x has more anchors than y, otherwise -1.
  int Compare(const LevelParams& x, const LevelParams& y) const;
  bool operator()(const LevelParams& x, const LevelParams& y) const { return Compare(x, y) < 0; }

  // pointCount of the BezierCurve on the record's Curve; 0 when it has none.
  int PointCount(const LevelParams& level) const;

 private:
  platform::Engine* engine_;
};
