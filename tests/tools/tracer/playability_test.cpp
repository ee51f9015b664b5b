/*
 * Checks the rules that decide whether a closed polygon of anchors can be played, and the thinning
 * of a dense outline down to such a polygon. Problems returns one list of messages, empty for a
 * good shape, and the tests look for a fragment of the expected one. The thinner's result is
 * passed back to Problems with the same rules, so both must agree on the limits.
 */
#include "tracer/playability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tracer/polygon_thinner.h"

namespace tracer {
namespace {

// Fixed limits keep the shapes below independent of the game's configuration.
PlayabilityRules Rules() {
  PlayabilityRules r;
  r.minSegment = 1.0;
  r.minAnchorGap = 0.9;
  r.legClearance = 0.5;
  r.minTurnDegrees = 8;
  r.minCornerDegrees = 35;
  return r;
}

// One matching message is enough, because a bad shape may break several rules at once.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  for (const auto& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(PlayabilityTest, EachBrokenRuleIsNamed) {
  // Ordered comparisons with NaN are false, so a plain "too short" check would let such an anchor
  // through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<Vec2> anchors;
    // Index of the start anchor. With four anchors 0 to 3 are valid, so 4 is the first one out of
    // range.
    int point;
    const char* message;
  } cases[] = {
      {"square is fine", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 0, nullptr},
      {"short leg", {{0, 0}, {4, 0}, {4, 4}, {3.5, 4.2}, {0, 4}}, 0, "segment 2-3 is"},
      {"three in line", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, 0, "anchor 1 turns only"},
      {"spike", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {3.9, 9}, {0, 4}}, 0, "spike"},
      // A deep notch: anchors 3 and 6 sit 0.6 apart across its neck, far apart along the outline.
      {"zones overlap",
       {{0, 0}, {6, 0}, {6, 2}, {3.3, 3}, {6, 6}, {0, 6}, {2.7, 3}, {0, 2}},
       0,
       "anchors 3 and 6 are"},
      {"leg grazes an anchor", {{0, 0}, {6, 0}, {6, 6}, {3, 0.3}, {0, 6}}, 0, "passes"},
      {"legs cross", {{0, 0}, {5, 0}, {0, 5}, {5, 5}}, 0, "cross"},
      {"too few", {{0, 0}, {4, 0}}, 0, "only 2 anchors"},
      {"start out of range", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 4, "start point 4"},
      {"not a number", {{0, 0}, {4, nan}, {4, 4}, {0, 4}}, 0, "anchor 1 is not a finite number"},
  };
  for (const auto& c : cases) {
    const auto problems = Playability::Problems(c.anchors, c.point, Rules());
    if (!c.message) {
      EXPECT_TRUE(problems.empty()) << c.what << ": " << (problems.empty() ? "" : problems[0]);
    } else {
      EXPECT_TRUE(Mentions(problems, c.message))
          << c.what << ": " << (problems.empty() ? "no problem found" : problems[0]);
    }
  }
}

TEST(PlayabilityTest, RulesFollowSpeedAndZones) {
  GameplayConfig config;
  config.zoneRadiusRed = 0.4;
  config.zoneMargin = 0.1;
  config.minReactionTime = 0.5;
  config.finishGateWidth = 1.2;
  // Two zone radii plus the margin give 2 * 0.4 + 0.1 = 0.9. Reaction needs 1.0 * 0.5 = 0.5 at
  // this speed and 3.0 * 0.5 = 1.5 at the faster one, and the larger value wins. Half the gate
  // plus the margin gives 0.7.
  const PlayabilityRules slow = PlayabilityRules::For(config, 1.0);
  EXPECT_DOUBLE_EQ(slow.minAnchorGap, 0.9);
  EXPECT_DOUBLE_EQ(slow.minSegment, 0.9);  // zones apart matter more than reaction here
  EXPECT_DOUBLE_EQ(PlayabilityRules::For(config, 3.0).minSegment, 1.5);
  EXPECT_DOUBLE_EQ(slow.legClearance, 0.7);  // the finish gate is wider than a zone
}

TEST(PolygonThinnerTest, DenseCircleBecomesPlayableAndRepeatable) {
  std::vector<Vec2> circle;
  // Points one degree apart on radius 5 are roughly 0.1 from each other, far below the minimum
  // segment of 1.0, so most must go.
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
  // Even the diagonal, about 0.42, is shorter than the minimum segment. Callers must expect fewer
  // than three points for such a shape.
  const std::vector<Vec2> sliver{{0, 0}, {0.3, 0}, {0.3, 0.3}, {0, 0.3}};
  EXPECT_LT(PolygonThinner::Thin(sliver, 10, Rules()).size(), 3u);
}

}  // namespace
}  // namespace tracer
