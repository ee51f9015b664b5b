#include "tracer/extract_points_from_collider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tracer {
namespace {

TEST(ExtractPointsFromColliderTest, KeepsOnlyCornersSharperThanStrengthAndScales) {
  const double pi = 3.14159265358979323846;
  // A square with two extra points: one 3 degrees off the bottom edge, one on the right edge.
  auto bent = [&](double deg) {
    return Vec2{10 * std::cos(deg * pi / 180), 10 * std::sin(deg * pi / 180)};
  };
  const std::vector<Vec2> outline{{0, 0}, bent(3), {20, 0}, {20, 10}, {20, 20}, {0, 20}};
  // Each point is judged from its predecessor: the 3-degree bend is a corner only for a
  // Strength below 3, the point on the straight right edge never is, and a 50-degree
  // Strength keeps only the corner seen at 63 degrees.
  const struct {
    float strength;
    std::size_t kept;
  } cases[] = {{5, 4}, {2, 5}, {50, 1}};
  for (const auto& c : cases) {
    ExtractPointsFromCollider extract;
    extract.Strength = c.strength;
    extract.OverrideBezierLine(outline);
    EXPECT_EQ(extract.Curve.size(), c.kept) << "Strength " << c.strength;
  }
  ExtractPointsFromCollider extract;  // Strength 5, Scale 3
  extract.OverrideBezierLine(outline);
  const std::vector<Vec2> expected{{0, 0}, {60, 0}, {60, 60}, {0, 60}};
  EXPECT_EQ(extract.Curve, expected);
}

TEST(ExtractPointsFromColliderTest, ShiftedRingOfASquareHasFiveCornersOneUnitOut) {
  ExtractPointsFromCollider extract;
  extract.Curve = {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
  extract.ShiftPoints = 1;
  extract.CreateShifted();
  const auto& ring = extract.ShiftedCurve;
  ASSERT_EQ(ring.size(), 5u);
  EXPECT_EQ(ring.front(), ring.back());
  // Clockwise square, shifted to the left of travel: outwards by one unit on each side.
  for (Vec2 p : ring) {
    EXPECT_DOUBLE_EQ(std::abs(p.x - 2), 3) << p.x << "," << p.y;
    EXPECT_DOUBLE_EQ(std::abs(p.y - 2), 3) << p.x << "," << p.y;
  }
}

TEST(ExtractPointsFromColliderTest, ParallelNeighboursGiveTheZeroPoint) {
  const auto ring =
      ExtractPointsFromCollider::CreateShiftedLine({{1, 1}, {2, 1}, {3, 1}, {2, 5}}, 0.5);
  ASSERT_EQ(ring.size(), 5u);
  EXPECT_EQ(ring[2], (Vec2{0, 0}));  // the corner at the middle anchor of (1,1) (2,1) (3,1)
}

}  // namespace
}  // namespace tracer
