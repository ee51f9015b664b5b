// Tuning numbers are checked after the conversion the game makes: a value that an int or a
// float cannot hold is refused with the file and the field named, never wrapped or made
// infinite.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "levels/game_config.h"
#include "levels/level_file.h"
#include "scenes/gameplay_config.h"
#include "scenes/menu_config.h"

namespace {

namespace fs = std::filesystem;

// Holds one JSON text on disk for a test. The process id keeps parallel runs apart, and the
// destructor removes the file even when an ASSERT leaves the test early.
struct TempFile {
  std::string path;
  explicit TempFile(const std::string& name, const std::string& text)
      : path((fs::temp_directory_path() /
              ("lumivo_tuning_" + std::to_string(::getpid()) + "_" + name))
                 .string()) {
    // The stream is a temporary, closed at the end of this statement, so the text is completely
    // written before a loader opens the file.
    std::ofstream(path) << text;
  }
  ~TempFile() { fs::remove(path); }
};

// The field is searched for with its quotes, so a longer name that merely contains it does not
// match.
void ExpectRefused(const std::string& error, const std::string& path, const std::string& field) {
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("\"" + field + "\""), std::string::npos) << error;
}

TEST(TuningRange, GameplayNumbersThatDoNotFitAreRefused) {
  struct Case {
    const char* json;
    const char* field;
  };
  // 1e300 fits a double but not a float, whose largest value is about 3.4e38, so 3.5e38 is just
  // too big. 2147483648 is one more than an int holds. 4294967297 is 2^32 + 1 and would wrap to a
  // harmless looking 1. The negative radius fits a float but is refused as well.
  const Case cases[] = {
      {R"({"speedMax": 1e300})", "speedMax"},
      {R"({"zoneRadiusRed": 3.5e38})", "zoneRadiusRed"},
      {R"({"levelStep": 2147483648})", "levelStep"},
      {R"({"levelStep": 4294967297})", "levelStep"},
      {R"({"dotRadius": -1e-3})", "dotRadius"},
  };
  for (const Case& c : cases) {
    TempFile file("gameplay.json", c.json);
    auto config = scenes::GameplayConfig::Load(file.path);
    ASSERT_FALSE(config) << c.json;
    ExpectRefused(config.error(), file.path, c.field);
  }
  // The accepted side of the limits: 3.0e38 still fits a float, and 2147483647 is the largest int.
  TempFile fine("gameplay_ok.json",
                R"({"speedMax": 3.0e38, "speedMin": 1, "levelStep": 2147483647})");
  auto config = scenes::GameplayConfig::Load(fine.path);
  ASSERT_TRUE(config) << config.error();
  EXPECT_EQ(config->levelStep, 2147483647);
}

TEST(TuningRange, CoinAndPriceNumbersThatDoNotFitAreRefused) {
  struct Case {
    const char* json;
    const char* field;
  };
  // The price 4294967296 is 2^32, which would wrap to 0. Its error must name the list element too,
  // as "skins[0].price".
  const Case cases[] = {
      {R"({"CoinCost": 2147483648})", "CoinCost"},
      {R"({"CoinCost": 1e300})", "CoinCost"},
      {R"({"skins": [{"name": "Star", "price": 4294967296}]})", "skins[0].price"},
      {R"({"CoinsRange": 1e300})", "CoinsRange"},
  };
  for (const Case& c : cases) {
    TempFile file("game.json", c.json);
    auto config = GameConfig::Load(file.path);
    ASSERT_FALSE(config) << c.json;
    ExpectRefused(config.error(), file.path, c.field);
  }
}

TEST(TuningRange, MenuNumbersThatDoNotFitAreRefused) {
  struct Case {
    const char* json;
    const char* field;
  };
  // 4294967299 is 2^32 + 3 and would wrap to 3, an ordinary star count, so only a check on the
  // unwrapped number catches it.
  const Case cases[] = {
      {R"({"curveWidth": 1e300})", "curveWidth"},
      {R"({"starLocks": [{"level": 2147483648, "stars": 3}]})", "starLocks[0].level"},
      {R"({"starLocks": [{"level": 4, "stars": 4294967299}]})", "starLocks[0].stars"},
  };
  for (const Case& c : cases) {
    TempFile file("menu.json", c.json);
    auto config = scenes::MenuConfig::Load(file.path);
    ASSERT_FALSE(config) << c.json;
    ExpectRefused(config.error(), file.path, c.field);
  }
}

TEST(TuningRange, PackStartPositionThatDoesNotFitIsRefused) {
  TempFile file("pack.json", R"({"blockName": "Cat", "startPosition": 4294967298, "activeStar": "a",
    "disabledStar": "a", "activeFrame": "a", "disabledFrame": "a", "levels": []})");
  auto pack = LevelFile::LoadPack(file.path, {[](const std::string&) { return true; }});
  ASSERT_FALSE(pack);
  // 4294967298 would wrap to 2. Asking for the field name shows that the position caused the
  // refusal, not the made-up picture names or the empty level list.
  ExpectRefused(pack.error(), file.path, "startPosition");
}

}  // namespace
