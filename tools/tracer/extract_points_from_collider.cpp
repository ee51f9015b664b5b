/*
 * Works in two steps on the public fields: the first filters and scales an outline into Curve, the
 * second derives ShiftedCurve from it. They must run in that order, and the second again whenever
 * Curve or ShiftPoints changes.
 */
#include "extract_points_from_collider.h"

namespace tracer {
namespace {

Vec2 Intersect(Vec2 a1, Vec2 a2, Vec2 b1, Vec2 b2) {
  const double den = (a2.y - a1.y) * (b2.x - b1.x) - (a2.x - a1.x) * (b2.y - b1.y);
  if (den == 0) return {};
  // u is the position along b1 to b2 and is not limited to 0..1, so lines that meet beyond their
  // end points still give a corner.
  const double u = ((a2.y - a1.y) * (a1.x - b1.x) - (a2.x - a1.x) * (a1.y - b1.y)) / den;
  return b1 + (b2 - b1) * u;
}

}  // namespace

void ExtractPointsFromCollider::OverrideBezierLine(const std::vector<Vec2>& outline) {
  Curve.clear();
  const std::size_t m = outline.size();
  for (std::size_t i = 0; i < m; ++i) {
    const Vec2 prev = outline[(i + m - 1) % m];
    const Vec2 next = outline[(i + 1) % m];
    if (AngleBetweenDeg(outline[i] - prev, next - prev) > Strength) {
      Curve.push_back(outline[i] * Scale);
    }
  }
}

void ExtractPointsFromCollider::CreateShifted() {
  ShiftedCurve = CreateShiftedLine(Curve, ShiftPoints);
}

std::vector<Vec2> ExtractPointsFromCollider::CreateShiftedLine(const std::vector<Vec2>& positions,
                                                               double delta) {
  const std::size_t n = positions.size();
  if (n < 2) return {};
  std::vector<Vec2> q;
  q.push_back(positions[(n + n - 2) % n]);
  q.push_back(positions[n - 1]);
  for (std::size_t i = 0; i < n; ++i) q.push_back(positions[i]);
  q.push_back(positions[0]);
  q.push_back(positions[1 % n]);

  std::vector<Vec2> shifted;
  for (std::size_t j = 1; j < q.size(); ++j) {
    const Vec2 d = q[j] - q[j - 1];
    const double len = Length(d);
    const Vec2 offset = len > 0 ? Vec2{-d.y, d.x} * (delta / len) : Vec2{};
    shifted.push_back(q[j] + offset);
    shifted.push_back(q[j - 1] + offset);
  }
  std::vector<Vec2> ring;
  // Each edge left two entries, so n = 4 gives 14 entries and s runs 0, 2, 4, 6, 8: five corners,
  // the first and last both at positions[n - 1].
  for (std::size_t s = 0; s + 3 < shifted.size() - 2; s += 2) {
    ring.push_back(Intersect(shifted[s + 3], shifted[s + 2], shifted[s], shifted[s + 1]));
  }
  return ring;
}

}  // namespace tracer
