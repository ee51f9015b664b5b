/*
 * Thins a dense 360-point outline and checks that the result has 10 to 20 points, raises no
 * playability problem and comes out the same twice, then checks that a tiny square falls below
 * three points.
 */
#include "tracer/polygon_thinner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tracer {
namespace {

PlayabilityRules Rules() {
  PlayabilityRules r;
  r.minSegment = 1.0;
  r.minAnchorGap = 0.9;
  r.legClearance = 0.5;
  r.minTurnDegrees = 8;
  r.minCornerDegrees = 35;
  return r;
}

TEST(PolygonThinnerTest, DenseCircleBecomesPlayableAndRepeatable) {
  std::vector<Vec2> circle;
  for (int i = 0; i < 360; ++i) {
    const double a = i * 3.14159265358979323846 / 180;
    circle.push_back({5 * std::cos(a), 5 * std::sin(a) + 0.3 * std::sin(7 * a)});
  }
  const auto thin = PolygonThinner::Thin(circle, 20, Rules());
  EXPECT_GE(thin.size(), 10u);
  EXPECT_LE(thin.size(), 20u);
  EXPECT_TRUE(Playability::Problems(thin, 0, Rules()).empty());
  EXPECT_EQ(PolygonThinner::Thin(circle, 20, Rules()), thin);
}

TEST(PolygonThinnerTest, ShapeTooSmallToPlayCollapses) {
  // Sides of 0.3 and a diagonal of about 0.42 are all under the minSegment of 1.0.
  const std::vector<Vec2> sliver{{0, 0}, {0.3, 0}, {0.3, 0.3}, {0, 0.3}};
  EXPECT_LT(PolygonThinner::Thin(sliver, 10, Rules()).size(), 3u);
}

}  // namespace
}  // namespace tracer
