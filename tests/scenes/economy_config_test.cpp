// The shipped economy and video settings load; a bad field is named; every shipped skin has a
// look of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/ads.h"
#include "scenes/economy_setup.h"
#include "scenes/skin_looks.h"

namespace {

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned to a loader.
std::string Write(const std::string& name, const std::string& text) {
  const auto path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path) << text;
  return path;
}

TEST(EconomyConfig, TheShippedFilesLoadAndBadFieldsAreNamed) {
  auto shipped = scenes::EconomyConfig::Load(LUMIVO_SOURCE_DIR "/assets/config/economy.json");
  ASSERT_TRUE(shipped) << shipped.error();
  EXPECT_GT(shipped->energyMaximum, 0);
  EXPECT_GT(shipped->restoreSeconds, 0);
  EXPECT_FALSE(shipped->skinPrices.empty());
  auto ads = platform::VideoAdsSettings::Load(LUMIVO_SOURCE_DIR "/assets/config/ads.json");
  ASSERT_TRUE(ads) << ads.error();
  EXPECT_TRUE(ads->secondaryReady);

  // Each text breaks one field, for instance a zero where a positive number is needed, a word for
  // a number, a negative price or an empty list. The error has to name that field.
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {{R"({"restoreSeconds": 0})", "restoreSeconds"},
               {R"({"energyMaximum": "five"})", "energyMaximum"},
               {R"({"skinPrices": [100, -1]})", "skinPrices"},
               {R"({"skinPrices": []})", "skinPrices"},
               {R"({"endless": 1})", "endless"}};
  for (const Case& c : cases) {
    const std::string path = Write("lumivo_economy.json", c.text);
    auto bad = scenes::EconomyConfig::Load(path);
    ASSERT_FALSE(bad) << c.text;
    // The file's path stands directly before the field's name in the message, so someone editing
    // the settings learns both where and what to mend.
    EXPECT_NE(bad.error().find(path + ": field \"" + c.field + "\""), std::string::npos)
        << bad.error();
  }
  const std::string path = Write("lumivo_ads.json", R"({"outcome": "maybe"})");
  auto bad = platform::VideoAdsSettings::Load(path);
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().find("\"outcome\""), std::string::npos) << bad.error();
}

TEST(EconomyConfig, EveryShippedSkinHasALookAndAStartingState) {
  const GameConfig& config = scenes::SharedGameConfig();
  ASSERT_GE(config.skinsParameters.skinConfigDataPack.size(), 8u);
  std::set<std::string> names;
  for (const SkinConfig& s : config.skinsParameters.skinConfigDataPack) {
    EXPECT_TRUE(s.Skin.SkinObject) << s.Skin.Name;
    EXPECT_TRUE(s.Skin.PreviewObject) << s.Skin.Name;
    names.insert(s.Skin.Name);
  }
  // A set keeps equal names once, so eight skins with one name repeated would give 7 against 8 and
  // fail.
  EXPECT_EQ(names.size(), config.skinsParameters.skinConfigDataPack.size());
  const auto& start = scenes::StartingSkins();
  ASSERT_EQ(start.size(), names.size());
  int worn = 0;
  // Counts the skins that begin as the current one. Exactly one must: with none the player would
  // wear nothing, with two the choice would be unclear.
  for (const SaveStruct& s : start) worn += s.State == SkinState::Current ? 1 : 0;
  EXPECT_EQ(worn, 1);
}

}  // namespace
