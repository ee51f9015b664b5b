// Downloaded packs joining the pack keeper: pictures from the content folder, a pack of the
// same name replaced, level names already taken left out, stored stars read.
#include "levels/content_packs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "levels/level_catalog_loader.h"
#include "levels/purchase_level_keeper.h"
#include "platform/engine.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;

namespace {

// Builds the JSON of a pack with one triangular level, using the same picture for the preview and
// the level. The names are pasted in without escaping, so they must not contain quotes or
// backslashes.
std::string Pack(const std::string& block, const std::string& level, const std::string& picture) {
  return R"({"blockName": ")" + block + R"(", "startPosition": 1, "packPreview": ")" + picture +
         R"(", "activeStar": "star_cat_active", "disabledStar": "star_disabled",
             "activeFrame": "star_cat_active", "disabledFrame": "star_disabled",
             "levels": [{"name": ")" +
         level + R"(", "picture": ")" + picture +
         R"(", "anchors": [[0, 1], [-1, -1], [1, -1]], "point": 0, "direction": "Clockwise",
             "scale": [10, 10, 1], "startColor": "#FFFFFFFF", "endColor": "#000000FF"}]})";
}

// Every test starts with a keeper already filled from the packaged fixture packs, since Install
// adds to an existing one. The content folder is made empty and is removed again afterwards.
struct ContentPacksTest : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  fs::path folder = fs::temp_directory_path() / ("lumivo-content-" + std::to_string(::getpid()));

  void SetUp() override {
    engine.services().Set<platform::PreferenceStore>(&prefs);
    fs::remove_all(folder);
    fs::create_directories(folder / "packs");
    fs::create_directories(folder / "pictures");
    LevelFileOptions any;
    // Answers yes for every picture, so the fixture packs load whether or not their picture files
    // are there.
    any.pictureExists = [](const std::string&) { return true; };
    LevelCatalogLoader::CreateKeeper(
        engine,
        LevelCatalogLoader::LoadPacks(LUMIVO_SOURCE_DIR "/tests/fixtures/levels/packs", any));
  }
  void TearDown() override {
    engine.UnloadAll();
    engine.services().Clear();
    fs::remove_all(folder);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before Install
  // reads it.
  void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(ContentPacksTest, DownloadedPacksJoinTheKeeperWithTheirOwnPictures) {
  ASSERT_TRUE(PurchaseLevelKeeper::instance);
  // Kept as a number, because the list itself changes with Install.
  const std::size_t before = PurchaseLevelKeeper::GetLevels().size();
  Write(folder / "pictures" / "comet.png", "png");
  Write(folder / "packs" / "space.json", Pack("Space", "Space 1", "comet"));
  Write(folder / "packs" / "pets.json",
        Pack("Pets", "Pets New", "comet"));  // replaces the packaged one
  // By name this file comes after space.json. Space is expected to keep the level, and Again to
  // join with none.
  Write(folder / "packs" / "zz_dup.json", Pack("Again", "Space 1", "comet"));  // a taken level name
  Write(folder / "packs" / "broken.json",
        R"({"blockName": "Broken", "levels": 3})");  // refused by the loader
  // Stars are stored under a prefix plus the level's name, and must be there before Install, which
  // reads them into the new level.
  prefs.SetInt("PurchaseLevelKeeper.Progress.Space 1", 2);

  // Space, Pets and Again count, Broken does not. Pets takes the place of a pack already there, so
  // the list grows by only two.
  EXPECT_EQ(ContentPacks::Install(folder.string()), 3);
  const auto& packs = PurchaseLevelKeeper::GetLevels();
  EXPECT_EQ(packs.size(), before + 2);  // Space and Again added, Pets replaced
  // The pointer leads into the keeper's own list, so it must not be used once another Install may
  // have changed that list.
  auto find = [&](const std::string& name) -> const PurchaseLevel* {
    for (const auto& p : packs)
      if (p.BlockName == name) return &p;
    return nullptr;
  };
  const PurchaseLevel* space = find("Space");
  ASSERT_TRUE(space);
  ASSERT_EQ(space->Levels.size(), 1u);
  // comet.png lies in the content folder, so its name becomes a full path there. The star's
  // picture does not, and keeps its packaged path.
  EXPECT_EQ(space->Levels[0].FinalPicture.path, (folder / "pictures" / "comet.png").string());
  EXPECT_EQ(space->PackPreview.path, (folder / "pictures" / "comet.png").string());
  EXPECT_EQ(space->ActiveStar.path, "pictures/star_cat_active.png")
      << "a baked picture stays baked";
  EXPECT_EQ(space->Levels[0].Stars, 2);
  const PurchaseLevel* pets = find("Pets");
  ASSERT_TRUE(pets);
  ASSERT_EQ(pets->Levels.size(), 1u);
  EXPECT_EQ(pets->Levels[0].Name, "Pets New");
  const PurchaseLevel* again = find("Again");
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->Levels.empty());

  // A folder that does not exist is no error: nothing is installed and the count is 0.
  EXPECT_EQ(ContentPacks::Install((folder / "missing").string()), 0);
}

}  // namespace
