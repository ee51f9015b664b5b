// Every reader of a level, pack, config or texts file measures the file before reading it: a
// 50 MB file is refused at once, naming the file and what kind of file it was taken for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "camera/color_scheme_file.h"
#include "core/log.h"
#include "leveldata/gameplay_config.h"
#include "leveldata/level_file.h"
#include "levels/game_config.h"
#include "levels/project_config.h"
#include "locale/localizator.h"
#include "platform/ads.h"
#include "scenes/economy_setup.h"
#include "scenes/menu_config.h"
#include "uihelpers/txt_helper.h"

namespace {

namespace fs = std::filesystem;

// Turns a success into the word "read", so a reader that wrongly accepts the file shows up as a
// readable mismatch, and error() is not called on a result that holds a value.
template <typename T>
std::string ErrorOf(const core::Result<T>& r) {
  return r ? std::string("read") : r.error();
}

// One oversized file is handed to each reader in turn. Its content is a lone brace followed by
// zeros, which is not valid JSON, so a reader that parsed before measuring would report something
// other than the size.
TEST(FileCaps, EveryReaderRefusesAHugeFileNamingItsKind) {
  const fs::path huge =
      fs::temp_directory_path() / ("lumivo_huge_" + std::to_string(::getpid()) + ".json");
  { std::ofstream(huge) << "{"; }
  // 50 * 1024 * 1024 is the 52428800 bytes quoted in the expected message. The stream above is a
  // temporary that closes with its statement, so the file exists before it grows.
  fs::resize_file(huge, 50u * 1024 * 1024);  // sparse: nothing is written
  const std::string path = huge.string();

  // The readers are stored as callables and run in the loop below. They capture path by reference,
  // so it has to outlive the table.
  const struct {
    const char* reader;
    std::function<std::string()> error;
    const char* kind;
  } cases[] = {
      {"level", [&] { return ErrorOf(leveldata::LevelFile::Load(path)); }, "a level file"},
      {"pack", [&] { return ErrorOf(leveldata::LevelFile::LoadPack(path)); }, "a pack file"},
      {"order", [&] { return ErrorOf(leveldata::LevelFile::LoadOrder(path)); },
       "a level order file"},
      {"gameplay", [&] { return ErrorOf(leveldata::GameplayConfig::Load(path)); }, "a config file"},
      {"game", [&] { return ErrorOf(GameConfig::Load(path)); }, "a config file"},
      {"project", [&] { return ErrorOf(AndroidProjectConfig::Load(path)); }, "a config file"},
      {"economy", [&] { return ErrorOf(scenes::EconomyConfig::Load(path)); }, "a config file"},
      {"menu", [&] { return ErrorOf(scenes::MenuConfig::Load(path)); }, "a config file"},
      {"colour schemes", [&] { return ErrorOf(ColorSchemeFile::Load(path)); }, "a config file"},
      {"ads", [&] { return ErrorOf(platform::VideoAdsSettings::Load(path)); }, "a config file"},
      {"text", [&] { return ErrorOf(TxtHelper::Read(path)); }, "a text file"},
      {"texts",
       [&] {
         // Load returns just a bool here, so the reason is taken from the log: the sink keeps the
         // last line written.
         std::string logged;
         auto previous = core::Log::SetSink(
             [&](core::LogLevel, std::string_view line) { logged = std::string(line); });
         const bool loaded = Localizator::Load(path);
         // The sink refers to the local string, so the previous one must be back before this
         // lambda returns.
         core::Log::SetSink(previous);
         return loaded ? std::string("read") : logged;
       },
       "a texts file"},
  };
  for (const auto& c : cases) {
    const std::string error = c.error();
    // The match stops before the cap's number, which leaves each kind of file free to have its own
    // cap.
    EXPECT_NE(error.find(path + ": too large for " + c.kind + ": 52428800 bytes, the cap is "),
              std::string::npos)
        << c.reader << ": " << error;
  }
  fs::remove(huge);
}

}  // namespace
