// Level files that parse but cannot be played or won are refused, naming the file and the
// field; every shipped level passes.
#include "levels/level_playability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "platform/backend.h"
#include "scenes/gameplay_config.h"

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

LevelFileOptions AnyPicture() {
  return {[](const std::string&) { return true; }};
}

TEST(LevelPlayability, UnplayableLevelsAreRefusedNamingTheField) {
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
         j["anchors"] = Json::parse("[[-1, -1], [1, -1], [1, 1], [0.5, 0.9], [-1, 1]]");
       },
       "anchors[3]", "its zones overlap those of anchors[2]"},
      {"a leg through another checkpoint",
       // The leg 4 -> 0 runs along y = -1 through checkpoint 1's zone at (0, -0.8).
       [](Json& j) {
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
  EXPECT_TRUE(LevelFile::Parse(Square(), file, AnyPicture()).ok());
}

// The start anchor carries the finish gate, not a checkpoint: a leg may pass near it.
TEST(LevelPlayability, TheStartAnchorHasNoZonesToOverlap) {
  const std::vector<glm::vec2> anchors = {{0, 0}, {0.5f, 0}, {2, 2}, {-2, 2}};
  EXPECT_TRUE(LevelPlayability::Find(anchors, 0, glm::vec3(10), 0.38f).empty())
      << "1 is 0.5 from the start";
  const auto problems = LevelPlayability::Find(anchors, 2, glm::vec3(10), 0.38f);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].field, "anchors[1]");
}

// The default the level checks use is the radius the game plays with.
TEST(LevelPlayability, DefaultOuterRadiusIsTheShippedTuning) {
  auto config = scenes::GameplayConfig::Load(platform::AssetsPath() + "/config/gameplay.json");
  ASSERT_TRUE(config) << config.error();
  EXPECT_FLOAT_EQ(LevelFileOptions{}.outerZoneRadius, config->zoneRadiusRed);
}

}  // namespace
