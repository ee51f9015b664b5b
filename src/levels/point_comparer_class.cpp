/*
 * Counts the anchors behind a level record, from the curve template where it knows them and
 * otherwise from the engine's prototype, and orders two records by those counts.
 */
#include "levels/point_comparer_class.h"

#include "levelplay/bezier_curve.h"
#include "levels/level_curve_template.h"
#include "platform/engine.h"

int PointComparerClass::PointCount(const LevelParams& level) const {
  // Curves made from level files carry their anchors: counting needs no object at all.
  const int known = LevelCurveTemplate::AnchorCount(level.Curve);
  // Zero is a valid answer; only a negative one leads on to the prototype.
  if (known >= 0) return known;
  if (!engine_ || !level.Curve) return 0;
  platform::GameObject* proto = engine_->Prototype(level.Curve);
  BezierCurve* curve = proto ? proto->GetComponent<BezierCurve>() : nullptr;
  return curve ? curve->pointCount() : 0;
}

int PointComparerClass::Compare(const LevelParams& x, const LevelParams& y) const {
  const int a = PointCount(x);
  const int b = PointCount(y);
  if (a == b) return 0;
  return a > b ? 1 : -1;
}
