// Level files that parse but cannot be played or won are refused, naming the file and the
// field; the builder's own margins name each broken rule.
#include "leveldata/playability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "leveldata/level_file.h"

namespace leveldata {
namespace {

using platform::Json;

Json Square() {
  // A square of side 2 around the origin, start at anchor 0.
  return Json::parse(R"({
    "name": "Box", "picture": "box",
    "anchors": [[-1, -1], [1, -1], [1, 1], [-1, 1]],
    "point": 0, "direction": "Counterclockwise", "scale": [11, 11, 1],
    "startColor": "#FF800080", "endColor": "#102030FF"})");
}

// Accepts whatever picture is named, so a level in these tests cannot fail for a missing one.
LevelFileOptions AnyPicture() {
  return {[](const std::string&) { return true; }};
}

TEST(LoadPlayability, UnplayableLevelsAreRefusedNamingTheField) {
  // name labels the case in the trace, spoil changes a fresh square, field is the exact path
  // expected, and says is a part of the reason.
  struct Case {
    const char* name;
    std::function<void(Json&)> spoil;
    std::string field;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"9,998 anchors at scale 4e-38",
       [](Json& j) {
         Json anchors = Json::array();
         // On a circle of radius 4000 the anchors lie about 2.5 apart (2 x pi x 4000 / 9998), so
         // no two neighbours share a place. The scale set below is out of range as well, yet the
         // expected error is the count, which therefore has to be reported ahead of the scale.
         for (int i = 0; i < 9998; ++i) {
           const double a = 2 * M_PI * i / 9998;
           anchors.push_back({4000 * std::cos(a), 4000 * std::sin(a)});
         }
         j["anchors"] = anchors;
         j["scale"] = Json::parse("[4e-38, 4e-38, 1]");
       },
       "anchors", "9998 anchors (at most 1000)"},
      {"a vanishing picture", [](Json& j) { j["scale"] = Json::parse("[4e-38, 4e-38, 1]"); },
       "scale[0]", "outside 0.01 to 10000"},
      {"a huge picture", [](Json& j) { j["scale"][1] = 1e9; }, "scale[1]", "outside"},
      {"far from the origin", [](Json& j) { j["anchors"][2] = Json::parse("[33000, 1]"); },
       "anchors[2]", "where zones stop working"},
      {"far below", [](Json& j) { j["anchors"][1] = Json::parse("[1, -16385]"); }, "anchors[1]",
       "where zones stop working"},
      {"overlapping zones",
       [](Json& j) {
         // Anchors 2 and 3 are about 0.51 apart, and the message names the later of the two.
         j["anchors"] = Json::parse("[[-1, -1], [1, -1], [1, 1], [0.5, 0.9], [-1, 1]]");
       },
       "anchors[3]", "its zones overlap those of anchors[2]"},
      {"a leg through another checkpoint",
       // The leg 4 -> 0 runs along y = -1 through checkpoint 1's zone at (0, -0.8).
       [](Json& j) {
         // Checkpoint 1 lies 0.2 from that leg, while any two anchors are at least 3 apart, so the
         // trouble comes from the leg and not from neighbouring zones.
         j["anchors"] = Json::parse("[[-3, -1], [0, -0.8], [0, 3], [3, 3], [3, -1]]");
       },
       "anchors[1]", "the leg anchors[4] to anchors[0] passes"},
  };
  const std::string file = "assets/levels/main/010_box.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json j = Square();
    c.spoil(j);
    auto level = LevelFile::Parse(j, file, AnyPicture());
    ASSERT_FALSE(level.ok());
    EXPECT_EQ(level.error().rfind(file + ": field \"" + c.field + "\": ", 0), 0u) << level.error();
    EXPECT_NE(level.error().find(c.says), std::string::npos) << level.error();
  }
  // The unspoiled square must load, which shows that each refusal above came from its own change.
  EXPECT_TRUE(LevelFile::Parse(Square(), file, AnyPicture()).ok());
}

// The start anchor carries the finish gate, not a checkpoint: a leg may pass near it.
TEST(LoadPlayability, TheStartAnchorHasNoZonesToOverlap) {
  const std::vector<Vec2> anchors = {{0, 0}, {0.5, 0}, {2, 2}, {-2, 2}};
  const std::array<double, 3> scale{10, 10, 10};
  EXPECT_TRUE(LevelPlayability::Find(anchors, 0, scale, 0.38).empty()) << "1 is 0.5 from the start";
  // With the start moved to anchor 2, anchors 0 and 1 both carry zones, and the same 0.5 between
  // them is now a problem. The pair is reported once, under the later index.
  const auto problems = LevelPlayability::Find(anchors, 2, scale, 0.38);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].field, "anchors[1]");
}

// Fixed margins for the table below, set by hand and not derived from a config, so its coordinates
// can be checked against them.
PlayabilityRules Rules() {
  PlayabilityRules r;
  r.minSegment = 1.0;
  r.minAnchorGap = 0.9;
  r.legClearance = 0.5;
  r.minTurnDegrees = 8;
  r.minCornerDegrees = 35;
  return r;
}

// Searches the whole list because one bad shape may break several rules at once; the order and
// number of the other problems do not matter.
bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
  for (const auto& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(BuilderPlayability, EachBrokenRuleIsNamed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each shape breaks its rule by a clear distance. The short leg is about 0.54 long against 1.0,
  // the spike's corner about 17 degrees against 35, the notch's anchors 0.6 apart against 0.9, and
  // the grazed anchor 0.3 from the leg against 0.5. The crossing legs meet at (2.5, 2.5). A null
  // message means the shape must give no problem at all.
  const struct {
    const char* what;
    std::vector<Vec2> anchors;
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

TEST(BuilderPlayability, RulesFollowSpeedAndZones) {
  GameplayConfig config;
  config.zoneRadiusRed = 0.4;
  config.zoneMargin = 0.1;
  config.minReactionTime = 0.5;
  config.finishGateWidth = 1.2;
  const PlayabilityRules slow = PlayabilityRules::For(config, 1.0);
  // Two zone radii of 0.4 and the margin of 0.1 make 0.9.
  EXPECT_DOUBLE_EQ(slow.minAnchorGap, 0.9);
  EXPECT_DOUBLE_EQ(slow.minSegment, 0.9);  // zones apart matter more than reaction here
  // At speed 3 the reaction time of 0.5 s covers 1.5, which is more than the 0.9 the zones need,
  // so the larger value wins. At speed 1 it covers just 0.5.
  EXPECT_DOUBLE_EQ(PlayabilityRules::For(config, 3.0).minSegment, 1.5);
  // Half the gate's 1.2 plus the margin gives 0.7, against 0.4 + 0.1 = 0.5 for a zone.
  EXPECT_DOUBLE_EQ(slow.legClearance, 0.7);  // the finish gate is wider than a zone
}

}  // namespace
}  // namespace leveldata
