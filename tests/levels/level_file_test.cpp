/*
 * Checks that level JSON becomes playable records and that bad input is refused or set aside with
 * a message naming the file and the field. Single levels go through Parse or Load, main folders
 * through LevelCatalogLoader and packs through LoadPack. The options carry a picture check, so
 * tests can accept pictures that have no image file. Logged errors are counted through a sink that
 * LogCapture installs for the length of a test.
 */
#include "levels/level_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_curve_template.h"
#include "platform/backend.h"
#include "scenes/gameplay_config.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;

const std::string kFixtures = std::string(LUMIVO_SOURCE_DIR) + "/tests/fixtures/levels";

LevelFileOptions AnyPicture() {
  return {[](const std::string&) { return true; }};
}

// Collects error lines while alive.
struct LogCapture {
  std::vector<std::string> errors;
  core::Log::Sink previous;
  LogCapture() {
    // SetSink hands back the sink it replaces, which the destructor reinstalls. The lambda holds
    // this, so a capture must stay where it was built and not be copied or moved.
    previous = core::Log::SetSink([this](core::LogLevel level, std::string_view line) {
      if (level == core::LogLevel::Error) errors.emplace_back(line);
    });
  }
  ~LogCapture() { core::Log::SetSink(previous); }
};

Json GoodLevel() {
  return Json::parse(R"({
    "name": "Fox", "picture": "fox",
    "anchors": [[0, 1], [-1, -1], [0, -2], [1, -1]],
    "point": 3, "direction": "Counterclockwise", "scale": [11.5, 11.5, 1],
    "startColor": "#FF800080", "endColor": "#102030FF"})");
}

}  // namespace

TEST(LevelFileLoading, GoodLevelBecomesAPlayableRecord) {
  auto level = leveldata::LevelFile::Parse(GoodLevel(), "fox.json", AnyPicture());
  ASSERT_TRUE(level.ok()) << level.error();
  LevelParams params = LevelFile::ToParams(*level);
  EXPECT_EQ(params.Name, "Fox");
  EXPECT_EQ(params.FinalPicture.path, "pictures/fox.png");
  EXPECT_EQ(params.Point, 3);
  EXPECT_EQ(params.Direction, Line::Dir::Counterclockwise);
  EXPECT_EQ(params.Scale, glm::vec3(11.5f, 11.5f, 1));
  EXPECT_EQ(params.StartColor.ToHex(), "#FF800080");
  EXPECT_EQ(params.EndColor.ToHex(), "#102030FF");
  EXPECT_EQ(params.Stars, 0);
  EXPECT_EQ(LevelCurveTemplate::AnchorCount(params.Curve), 4);
}

// The default the level checks use is the radius the game plays with.
TEST(LevelFileLoading, DefaultOuterRadiusIsTheShippedTuning) {
  auto config = scenes::GameplayConfig::Load(platform::AssetsPath() + "/config/gameplay.json");
  ASSERT_TRUE(config) << config.error();
  EXPECT_FLOAT_EQ(static_cast<float>(LevelFileOptions{}.outerZoneRadius), config->zoneRadiusRed);
}

TEST(LevelFileLoading, FolderLoadsInFileOrderKeepingTheBadFilesPlace) {
  LogCapture log;
  MainLevelFiles files = LevelCatalogLoader::LoadMainLevels(kFixtures + "/main", AnyPicture());
  std::vector<std::string> names;
  for (const auto& l : files.Levels) names.push_back(l.Name);
  // Stars are stored by place: the broken level keeps its own, named from its file.
  EXPECT_EQ(names, (std::vector<std::string>{"Kite", "Tri", "Fox", "Wedge", "Pent"}));
  // Index 2 is 003_fox.json. If the loader dropped it, Wedge would slide from 3 to 2 and pick up
  // the stars stored for Fox.
  EXPECT_TRUE(LevelCatalogLoader::IsBroken(files.Levels[2]));
  EXPECT_FALSE(LevelCatalogLoader::IsBroken(files.Levels[3]));
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0], kFixtures +
                               "/main/003_fox.json: field \"anchors[2]\": not a finite number "
                               "(level \"Fox\" stays locked in its place)");
  // The order list is read even while it is switched off, and the levels above stay in file order
  // regardless of it.
  EXPECT_FALSE(files.OrderEnabled);
  EXPECT_EQ(files.Order, (std::vector<std::string>{"Pent", "Kite", "Tri", "Wedge"}));

  // A folder that is not there: nothing loads, one line, no crash.
  MainLevelFiles none = LevelCatalogLoader::LoadMainLevels(kFixtures + "/nowhere", AnyPicture());
  EXPECT_TRUE(none.Levels.empty());
  // The capture still holds the line from the first load, so two means one new line.
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST(LevelFileLoading, DefaultPictureCheckLooksForTheBakedFile) {
  const fs::path assets = fs::temp_directory_path() / "lumivo_catalog_assets";
  fs::create_directories(assets / "pictures");
  // Three letters instead of a real image are enough: the check goes by the file being there and
  // does not decode it.
  std::ofstream(assets / "pictures" / "tri.png") << "png";
  const char* old = std::getenv("LUMIVO_ASSETS");
  // Copied because setenv may invalidate the pointer from getenv. Later, old only tells a variable
  // that was unset from one that held an empty text.
  const std::string saved = old ? old : "";
  setenv("LUMIVO_ASSETS", assets.c_str(), 1);
  // With no options given, the default picture check runs and looks in the temporary folder.
  // Assertions wait until the environment is restored, so a failed ASSERT cannot leave the
  // variable changed for later tests.
  auto tri = LevelFile::Load(kFixtures + "/main/002_tri.json");
  auto kite = LevelFile::Load(kFixtures + "/main/001_kite.json");
  if (old)
    setenv("LUMIVO_ASSETS", saved.c_str(), 1);
  else
    unsetenv("LUMIVO_ASSETS");
  fs::remove_all(assets);
  EXPECT_TRUE(tri.ok()) << tri.error();
  ASSERT_FALSE(kite.ok());
  EXPECT_NE(kite.error().find("001_kite.json: field \"picture\": no baked picture \"kite\""),
            std::string::npos)
      << kite.error();
}

TEST(LevelFileLoading, PackKeepsItsGoodLevels) {
  LogCapture log;
  auto pack = LevelFile::LoadPack(kFixtures + "/packs/pets.json", AnyPicture());
  ASSERT_TRUE(pack.ok()) << pack.error();
  EXPECT_EQ(pack->blockName, "Pets");
  EXPECT_EQ(pack->startPosition, 2);
  EXPECT_EQ(pack->activeStar, "star_pets_active");
  EXPECT_EQ(pack->disabledFrame, "frame_disabled");
  // The file's levels[1] is dropped and the next one moves up, so Pets 3 goes from index 2 to 1.
  // Main levels keep a broken level's place instead, because their stars are stored by index and
  // pack stars by name.
  ASSERT_EQ(pack->levels.size(), 2u);
  EXPECT_EQ(pack->levels[1].name, "Pets 3");
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find(
                "pets.json: field \"levels[1].direction\": unknown direction \"Sideways\""),
            std::string::npos)
      << log.errors[0];

  // A missing pack picture rejects the pack, naming the field.
  auto bad = LevelFile::LoadPack(kFixtures + "/packs/pets.json",
                                 {[](const std::string& p) { return p != "frame_pets_active"; }});
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("pets.json: field \"activeFrame\""), std::string::npos) << bad.error();
}

// The authored levels all load, the order names every one of them, pack names do not clash.
TEST(LevelFileLoading, ShippedLevelFilesAllLoad) {
  const std::string levels = std::string(LUMIVO_SOURCE_DIR) + "/assets/levels";
  const fs::path baked = fs::path(LUMIVO_BINARY_DIR) / "assets" / "pictures";
  LevelFileOptions options = AnyPicture();
  // Without baked pictures in the build folder every name stays accepted, so the level files are
  // still checked. The lambda refers to baked, which must outlive options.
  if (fs::is_directory(baked))
    options.pictureExists = [&](const std::string& p) { return fs::exists(baked / (p + ".png")); };

  LogCapture log;
  MainLevelFiles main = LevelCatalogLoader::LoadMainLevels(levels + "/main", options);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_FALSE(main.Levels.empty());
  std::multiset<std::string> names, ordered(main.Order.begin(), main.Order.end());
  for (const auto& l : main.Levels) names.insert(l.Name);
  if (main.OrderEnabled) {
    EXPECT_EQ(names, ordered);
  }

  std::set<std::string> packLevels;
  // The total counts every level while the set merges equal names: two packs of 2 sharing one name
  // give 4 against 3.
  std::size_t total = 0;
  for (const auto& entry : fs::directory_iterator(levels + "/packs")) {
    auto pack = LevelFile::LoadPack(entry.path().string(), options);
    ASSERT_TRUE(pack.ok()) << pack.error();
    for (const auto& l : pack->levels) packLevels.insert(l.name);
    total += pack->levels.size();
  }
  // LoadPack succeeds even when it leaves a bad level out, so the log has to be checked as well.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_EQ(packLevels.size(), total) << "extra level names are unique over all packs";
}
