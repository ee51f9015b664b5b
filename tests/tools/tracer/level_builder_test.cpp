/*
 * Checks the committed level files and the builder that produces them. The committed JSON is read
 * as text, put through the game's own parsers and held against the playability rules, the order
 * list and the baked pictures. The builder is then run again from the level plan, and its output
 * must match the committed files exactly; small drawn pictures exercise its error messages. Levels
 * come from the source tree but pictures from the build tree, so the pictures must be baked first.
 * Whatever the tests write goes to scratch folders.
 */
#include "tracer/level_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/log.h"
#include "tracer/outline_tracer.h"
#include "tracer/png_image.h"

namespace tracer {
namespace {
namespace fs = std::filesystem;

const std::string kSource = LUMIVO_SOURCE_DIR;
const std::string kPictures = std::string(LUMIVO_BINARY_DIR) + "/assets/pictures";

// Fatal assertions cannot be used in a function that returns a value, so a failed load is recorded
// and the test goes on with default settings.
GameplayConfig Config() {
  auto c = GameplayConfig::Load(kSource + "/assets/config/gameplay.json");
  EXPECT_TRUE(c.ok()) << c.error();
  return c.ok() ? *c : GameplayConfig{};
}

std::string Read(const std::string& path) {
  auto t = platform::ReadTextFile(path, platform::kPackFileCap);
  EXPECT_TRUE(t.ok()) << t.error();
  return t.ok() ? *t : std::string();
}

// The committed files as the game reads them, from their text.
template <typename Parser>
auto FromText(const std::string& text, const std::string& where, Parser parse)
    -> decltype(parse(platform::Json(), where)) {
  // A JSON error comes back in the same result type as a parser error, so callers check once. That
  // type is taken from the parser call inside decltype, which is never executed.
  auto json = platform::ParseJson(text, where);
  if (!json) return core::Fail(json.error());
  return parse(*json, where);
}
core::Result<LevelData> ParseLevel(const std::string& text, const std::string& where) {
  return FromText(text, where, [](const platform::Json& j, const std::string& w) {
    return LevelFile::Parse(j, w);
  });
}

// The committed main levels by file name, in file order.
std::map<std::string, std::string> MainFiles(const std::string& dir) {
  // Directory iteration has no fixed order; the map sorts by name, and the zero-padded number
  // prefix makes that the order of play. Without the padding, "10_" would sort before "2_".
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "order.json") files[name] = Read(e.path().string());
  }
  return files;
}

// A temporary folder that lives as long as the object, so it is removed even when a fatal
// assertion leaves the test early. The tag keeps folders of one process apart, the process id
// those of different processes.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& tag)
      : path_(fs::temp_directory_path() / ("lumivo_" + tag + "_" + std::to_string(::getpid()))) {
    // Clears leftovers of an earlier process that had the same id; stale files would otherwise
    // show up in the comparison of rebuilt names.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchDir() { fs::remove_all(path_); }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

// A picture counts as baked only when both the full image and its preview exist.
bool Baked(const std::string& picture) {
  return fs::exists(kPictures + "/" + picture + ".png") &&
         fs::exists(kPictures + "/" + picture + "_preview.png");
}

TEST(CommittedLevelsTest, MainLevelsArePlayableAndTheGuidedOneKeepsTheTapsClose) {
  const GameplayConfig config = Config();
  const std::string dir = kSource + "/assets/levels/main";
  auto order = FromText(Read(dir + "/order.json"), "order.json", LevelFile::ParseOrder);
  ASSERT_TRUE(order.ok()) << order.error();
  const auto files = MainFiles(dir);
  ASSERT_EQ(files.size(), 120u);
  // The order list must name every level exactly once, or the catalog would drop levels.
  ASSERT_EQ(order->levels.size(), files.size());

  // Walks the sorted files and the order list in step, so a level that is listed but out of place
  // fails too.
  std::size_t index = 0;
  for (const auto& [file, text] : files) {
    auto level = ParseLevel(text, file);
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level->name, order->levels[index]) << file;
    char prefix[8];
    // Numbers start at 1: index 0 gives "001_", followed by the stem made from the level's name.
    // Renaming a level therefore means renaming its file.
    std::snprintf(prefix, sizeof prefix, "%03zu_", index + 1);
    EXPECT_EQ(file, prefix + LevelBuilder::FileStem(level->name) + ".json");
    // The rules depend on speed, and the speed on the level's position, so moving a level can make
    // it break them.
    const auto rules = PlayabilityRules::For(config, config.SpeedForMainLevel(int(index)));
    for (const auto& p : Playability::Problems(level->anchors, level->point, rules)) {
      ADD_FAILURE() << file << ": " << p;
    }
    EXPECT_TRUE(Baked(level->picture)) << file << ": picture " << level->picture;
    ++index;
  }
  auto first = ParseLevel(files.begin()->second, files.begin()->first);
  ASSERT_TRUE(first.ok());
  // The hull leaves out anchors that lie inside it, so equal counts mean that every anchor is a
  // corner of a convex outline.
  EXPECT_EQ(OutlineTracer::ConvexHull(first->anchors).size(), first->anchors.size())
      << "the tutorial level should be convex";
  // The guided level runs at half the slowest speed: no leg may leave the player waiting more
  // than 4 s for the next tap, and the first checkpoint comes within 2 s of the start.
  const double tutorialSpeed = config.speedMin * 0.5;
  const auto& a = first->anchors;
  const int n = static_cast<int>(a.size());
  const int step = first->direction == "Counterclockwise" ? 1 : -1;
  for (int k = 0; k < n; ++k) {
    // The remainder of a negative number is negative in C++, hence the second wrap. With n = 6,
    // point = 1 and step = -1, leg 3 starts at -2, which becomes 4, and ends at 3.
    const int from = ((first->point + k * step) % n + n) % n;
    const int to = ((from + step) % n + n) % n;
    const double seconds = Length(a[std::size_t(to)] - a[std::size_t(from)]) / tutorialSpeed;
    EXPECT_LE(seconds, k == 0 ? 2.0 : 4.0) << "leg " << k << " of the guided level";
  }
}

// Each picture is used once in the whole game: by one level, main or extra, or as one pack's
// header.
TEST(CommittedLevelsTest, EveryPictureIsUsedOnce) {
  std::map<std::string, std::string> users;
  auto use = [&](const std::string& picture, const std::string& who) {
    // An existing entry is left untouched by emplace, so the message can name both the first user
    // and the new one.
    auto [it, fresh] = users.emplace(picture, who);
    EXPECT_TRUE(fresh) << who << " uses " << picture << ", as " << it->second << " does";
  };
  for (const auto& [file, text] : MainFiles(kSource + "/assets/levels/main")) {
    auto level = ParseLevel(text, file);
    ASSERT_TRUE(level.ok()) << level.error();
    use(level->picture, file);
  }
  for (const auto& e : fs::directory_iterator(kSource + "/assets/levels/packs")) {
    auto pack = LevelFile::LoadPack(e.path().string());
    ASSERT_TRUE(pack.ok()) << pack.error();
    use(pack->headerPicture, pack->blockName + " header");
    for (const auto& l : pack->levels) use(l.picture, l.name);
  }
  // 120 main levels, 90 pack levels and 6 headers make 216 different pictures.
  EXPECT_EQ(users.size(), 120u + 6 * 15 + 6);
}

TEST(CommittedLevelsTest, SixPacksHoldFifteenPlayableLevelsEach) {
  const GameplayConfig config = Config();
  const auto mainCount = MainFiles(kSource + "/assets/levels/main").size();
  // Extra levels share one speed, so one set of rules serves all the packs.
  const auto rules = PlayabilityRules::For(config, config.extraSpeed);
  // Declared outside the loop so that names are compared across packs, not just within one.
  std::set<std::string> names;
  for (const std::string block : {"Cat", "Animal", "Sea", "Bird", "Bug", "Sweet"}) {
    const std::string file = LevelBuilder::FileStem(block) + ".json";
    auto pack = FromText(
        Read(kSource + "/assets/levels/packs/" + file), file,
        [](const platform::Json& j, const std::string& w) { return LevelFile::ParsePack(j, w); });
    ASSERT_TRUE(pack.ok()) << pack.error();
    EXPECT_EQ(pack->blockName, block);
    // The cast also catches a negative position: -1 turns into the largest size_t and fails the
    // comparison.
    EXPECT_LT(std::size_t(pack->startPosition), mainCount) << file;
    for (const auto& picture : {pack->packPreview, pack->activeStar, pack->disabledStar,
                                pack->activeFrame, pack->disabledFrame}) {
      EXPECT_TRUE(Baked(picture)) << file << ": picture " << picture;
    }
    EXPECT_TRUE(Baked(pack->headerPicture)) << file << ": header picture " << pack->headerPicture;
    ASSERT_EQ(pack->levels.size(), 15u) << file;
    for (std::size_t i = 0; i < pack->levels.size(); ++i) {
      const LevelData& l = pack->levels[i];
      // Names count from 1 in file order, "Cat 1" to "Cat 15", so swapping two levels in a pack
      // fails here.
      EXPECT_EQ(l.name, block + " " + std::to_string(i + 1));
      EXPECT_TRUE(names.insert(l.name).second) << l.name << " is not unique";
      EXPECT_TRUE(Baked(l.picture)) << l.name << ": picture " << l.picture;
      for (const auto& p : Playability::Problems(l.anchors, l.point, rules)) {
        ADD_FAILURE() << file << " " << l.name << ": " << p;
      }
    }
  }
}

TEST(LevelBuilderTest, RebuildingThePlanGivesTheCommittedFiles) {
  auto plan = LevelPlan::Load(kSource + "/assets/level_plan.json");
  ASSERT_TRUE(plan.ok()) << plan.error();
  ScratchDir out("levels");
  LevelBuilder builder(Config(), kPictures);
  const bool logOn = core::Log::Enabled();
  core::Log::SetEnabled(false);  // one line per level is noise here
  auto built = builder.BuildAll(*plan, out.str());
  // Restored before the assertion below, which would leave the test on failure and keep logging
  // off for the tests after it.
  core::Log::SetEnabled(logOn);
  ASSERT_TRUE(built.ok()) << built.error();

  // The name sets are compared first, so a missing or surplus file is reported as such. Under
  // "main" this covers order.json as well.
  for (const std::string sub : {"main", "packs"}) {
    std::set<std::string> committed;
    for (const auto& e : fs::directory_iterator(kSource + "/assets/levels/" + sub)) {
      committed.insert(e.path().filename().string());
    }
    std::set<std::string> rebuilt;
    for (const auto& e : fs::directory_iterator(out.str() + "/" + sub)) {
      rebuilt.insert(e.path().filename().string());
    }
    EXPECT_EQ(rebuilt, committed) << sub;
    for (const auto& name : committed) {
      // Already reported by the set comparison; reading the absent file would only add a second
      // failure.
      if (!rebuilt.count(name)) continue;
      EXPECT_EQ(Read(out.str() + "/" + sub + "/" + name),
                Read(kSource + "/assets/levels/" + sub + "/" + name))
          << sub << "/" << name
          << " differs: run the lumivo_build_levels target and commit the result";
    }
  }
}

// Four zero bytes per pixel, so the picture starts fully transparent; the tests draw on it by
// setting the fourth byte, alpha, to 255.
PngImage Blank(int size) {
  PngImage img;
  img.width = img.height = size;
  img.rgba.assign(std::size_t(size) * size * 4, 0);
  return img;
}

// Each case fails for a different reason, from a file that was never saved to a shape that is
// traced but cannot be played.
TEST(LevelBuilderTest, BadPicturesStopTheBuildNamingTheLevel) {
  ScratchDir dir("bad_pictures");
  ASSERT_TRUE(Blank(64).Save(dir.str() + "/empty.png").ok());
  PngImage line = Blank(64);
  for (int x = 4; x < 60; ++x) line.Pixel(x, 30)[3] = 255;  // one pixel high: no corners
  ASSERT_TRUE(line.Save(dir.str() + "/line.png").ok());
  PngImage bar = Blank(64);
  for (int y = 30; y < 32; ++y) {
    for (int x = 4; x < 60; ++x) bar.Pixel(x, y)[3] = 255;  // traced, but too narrow to play
  }
  ASSERT_TRUE(bar.Save(dir.str() + "/bar.png").ok());
  LevelBuilder builder(Config(), dir.str());

  const struct {
    const char* picture;
    const char* reason;
  } cases[] = {
      {"missing", "cannot read PNG"},
      {"empty", "no opaque area"},
      {"line", "only 0 corners (at least 3)"},
      {"bar", "no playable outline with at least 3 anchors"},
  };
  for (const auto& c : cases) {
    PlannedLevel level;
    level.name = std::string("Broken ") + c.picture;
    level.picture = c.picture;
    level.trace.closeRadius = 0;
    level.trace.strength = 0;
    auto r = builder.Build(level, 2.0);
    ASSERT_FALSE(r.ok()) << c.picture;
    // The closing quote is part of the search, so the error must give the full level name and not
    // just something that starts like it.
    EXPECT_NE(r.error().find("level \"Broken " + std::string(c.picture) + "\""), std::string::npos)
        << r.error();
    EXPECT_NE(r.error().find("picture \"" + std::string(c.picture) + "\""), std::string::npos)
        << r.error();
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
  }
}

}  // namespace
}  // namespace tracer
