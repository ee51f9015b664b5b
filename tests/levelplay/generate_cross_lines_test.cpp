/*
 * Checks the outline that CreateShiftedLine makes at a signed distance from a polygon: where its
 * corners land, that it ends where it began, and that two anchors give an empty result.
 */
#include "levelplay/generate_cross_lines.h"

#include <gtest/gtest.h>

TEST(GenerateCrossLines, SquareRingHasFiveCornersEachOneUnitFromBothSides) {
  const std::vector<glm::vec2> square{{0, 0}, {0, 4}, {4, 4}, {4, 0}};
  for (float delta : {1.0f, -1.0f}) {
    auto ring = GenerateCrossLines::CreateShiftedLine(square, delta);
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(ring.front(), ring.back()) << "closed by repeating its first corner";
    // Travel (0,0)->(0,4) is clockwise here: left of travel is outside for a positive delta.
    const float lo = delta > 0 ? -1.0f : 1.0f, hi = delta > 0 ? 5.0f : 3.0f;
    // Either side is accepted here for each coordinate, so the checks on ring[1] are what tie the
    // corner order to the anchors.
    for (const auto& p : ring) {
      EXPECT_TRUE(std::abs(p.x - lo) < 1e-5f || std::abs(p.x - hi) < 1e-5f) << p.x;
      EXPECT_TRUE(std::abs(p.y - lo) < 1e-5f || std::abs(p.y - hi) < 1e-5f) << p.y;
    }
    EXPECT_NEAR(ring[1].x, lo, 1e-5f) << "the second corner is the one at anchor 0";
    EXPECT_NEAR(ring[1].y, lo, 1e-5f);
  }
}

// Both legs at (2,0) shift onto the line y = 1, so they have no single crossing to use.
TEST(GenerateCrossLines, StraightCornerTakesTheSharedShiftedPoint) {
  auto ring = GenerateCrossLines::CreateShiftedLine(
      std::vector<glm::vec2>{{0, 0}, {2, 0}, {4, 0}, {2, 3}}, 1.0f);
  ASSERT_EQ(ring.size(), 5u);
  EXPECT_NEAR(ring[2].x, 2.0f, 1e-5f) << "corner at anchor 1, between two legs on one line";
  EXPECT_NEAR(ring[2].y, 1.0f, 1e-5f);
  EXPECT_TRUE(
      GenerateCrossLines::CreateShiftedLine(std::vector<glm::vec2>{{0, 0}, {1, 1}}, 1).empty());
}
