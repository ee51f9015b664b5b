#pragma once
// Plane vector of the level data and the authoring tools (world units or pixels, by context),
// in double so a level written and read back keeps its numbers.
#include <cmath>

namespace leveldata {

struct Vec2 {
  double x = 0;
  double y = 0;

  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(double s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
};

inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline double Length(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline double Distance(Vec2 a, Vec2 b) { return Length(a - b); }

// Distance from p to the segment a-b.
inline double DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const double len2 = Dot(ab, ab);
  double t = len2 > 0 ? Dot(p - a, ab) / len2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return Distance(p, a + ab * t);
}

// Unsigned angle between two directions in degrees (0 when either is zero).
inline double AngleBetweenDeg(Vec2 a, Vec2 b) {
  const double la = Length(a);
  const double lb = Length(b);
  if (la == 0 || lb == 0) return 0;
  double c = Dot(a, b) / (la * lb);
  c = c < -1 ? -1 : (c > 1 ? 1 : c);
  return std::acos(c) * 180.0 / 3.14159265358979323846;
}

}  // namespace leveldata
