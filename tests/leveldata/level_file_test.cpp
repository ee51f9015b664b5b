// Level, pack and order files: every field checked and named with its file, the writers'
// fixed layout read back the same, and a file too large or nested too deep refused at once.
#include "leveldata/level_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/log.h"

namespace leveldata {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// Collects error lines while alive.
struct LogCapture {
  std::vector<std::string> errors;
  core::Log::Sink previous;
  LogCapture() {
    // The lambda holds this, so the object must stay where it was built until its destructor puts
    // the previous sink back. Lines below Error are dropped meanwhile, not passed on to that sink.
    previous = core::Log::SetSink([this](core::LogLevel level, std::string_view line) {
      if (level == core::LogLevel::Error) errors.emplace_back(line);
    });
  }
  ~LogCapture() { core::Log::SetSink(previous); }
};

// A folder of its own per process, gone at the end.
struct Scratch {
  fs::path dir;
  explicit Scratch(const std::string& name)
      : dir(fs::temp_directory_path() /
            ("lumivo_leveldata_" + name + "_" + std::to_string(::getpid()))) {
    // A folder left by an earlier run that happened to have the same process id is cleared, so
    // each test starts with an empty one.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Scratch() {
    // The overload with an error code reports a failed removal through ec instead of throwing,
    // which in a destructor would end the whole test run.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Write(const std::string& file, const std::string& text) const {
    const std::string path = (dir / file).string();
    // Binary mode keeps the byte count exact, which the tests at the size cap rely on. The
    // temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

// The valid level that the failure cases spoil one field at a time. Its point 3 is the last index
// of its four anchors, so changing it to 4 is the smallest step out of range. The nesting test
// also searches the dumped text for the name "Fox".
Json GoodLevel() {
  return Json::parse(R"({
    "name": "Fox", "picture": "fox",
    "anchors": [[0, 1], [-1, -1], [0, -2], [1, -1]],
    "point": 3, "direction": "Counterclockwise", "scale": [11.5, 11.5, 1],
    "startColor": "#FF800080", "endColor": "#102030FF"})");
}

// A level for the writing tests, with negative and fractional coordinates and a scale of four
// decimals, so that lost digits or signs show up when it is read back.
LevelData Sample() {
  LevelData l;
  l.name = "Big Fish";
  l.picture = "fish";
  l.anchors = {{-1.25, 2}, {3.5, -0.125}, {0, -4}};
  l.point = 2;
  l.direction = "Counterclockwise";
  l.scale = {11.2345, 11.2345, 1};
  l.startColor = "#00A6EDFF";
  l.endColor = "#1C5CD7FF";
  return l;
}

TEST(LevelFileTest, GoodLevelReadsEveryField) {
  auto level = LevelFile::Parse(GoodLevel(), "fox.json");
  ASSERT_TRUE(level.ok()) << level.error();
  EXPECT_EQ(level->name, "Fox");
  EXPECT_EQ(level->picture, "fox");
  ASSERT_EQ(level->anchors.size(), 4u);
  EXPECT_EQ(level->anchors[1], (Vec2{-1, -1}));
  EXPECT_EQ(level->point, 3);
  EXPECT_FALSE(level->Clockwise());
  EXPECT_EQ(level->scale, (std::array<double, 3>{11.5, 11.5, 1}));
  EXPECT_EQ(level->startColor, "#FF800080");
  EXPECT_EQ(level->endColor, "#102030FF");
}

TEST(LevelFileTest, EachBadFieldIsNamedWithItsFile) {
  const std::string file = "assets/levels/main/003_fox.json";
  // spoil edits a fresh copy of the good level, field is the exact path expected in the message,
  // and reason is a part of the text that must follow it.
  struct Case {
    std::function<void(Json&)> spoil;
    std::string field;
    std::string reason;
  };
  // Some values are chosen for the step from double to float. 1e300 is finite as a double but too
  // large for a float, so it counts as not finite. -1.00000001 differs from -1 by less than the
  // spacing of floats there, so both become the same place. The outline is closed, which makes the
  // last anchor a neighbour of the first: when those two coincide, anchors[0] is the one named.
  // Negative zero compares equal to zero and so fails the test for being above 0.
  const std::vector<Case> cases = {
      {[](Json& j) { j["anchors"] = Json::parse("[[0, 0], [1, 0]]"); }, "anchors",
       "fewer than three anchors (2)"},
      {[](Json& j) { j["anchors"] = 5; }, "anchors", "expected a list"},
      {[](Json& j) { j["anchors"][2] = Json::parse("[1e300, 0]"); }, "anchors[2]",
       "not a finite number"},
      {[](Json& j) { j["anchors"][1] = Json::parse("[\"x\", 0]"); }, "anchors[1]",
       "not a finite number"},
      {[](Json& j) { j["anchors"][1] = Json::parse("[1]"); }, "anchors[1]", "expected [x, y]"},
      {[](Json& j) { j["anchors"][2] = j["anchors"][1]; }, "anchors[2]",
       "same place as anchors[1]"},
      {[](Json& j) { j["anchors"][3] = j["anchors"][0]; }, "anchors[0]",
       "same place as anchors[3] (the last)"},
      // Apart in the file, one place in the floats the game plays with.
      {[](Json& j) { j["anchors"][2] = Json::parse("[-1.00000001, -1]"); }, "anchors[2]",
       "same place as anchors[1]"},
      {[](Json& j) { j["point"] = 4; }, "point", "4 is outside the anchor list (0..3)"},
      {[](Json& j) { j["point"] = -1; }, "point", "outside the anchor list"},
      {[](Json& j) { j["point"] = 1.5; }, "point", "expected an integer"},
      {[](Json& j) { j["direction"] = "clockwise"; }, "direction",
       "unknown direction \"clockwise\""},
      {[](Json& j) { j["picture"] = "ghost"; }, "picture",
       "no baked picture \"ghost\" (pictures/ghost.png)"},
      {[](Json& j) { j.erase("name"); }, "name", "missing"},
      {[](Json& j) { j["name"] = 7; }, "name", "expected a string"},
      {[](Json& j) { j["picture"] = ""; }, "picture", "empty"},
      {[](Json& j) { j["scale"] = Json::parse("[1, 1]"); }, "scale", "expected [x, y, z]"},
      {[](Json& j) { j["scale"][2] = 1e300; }, "scale[2]", "not a finite number"},
      // A picture of scale zero or less is gone or mirrored: the builder and the game agree.
      {[](Json& j) { j["scale"][1] = 0; }, "scale[1]", "0 is not above 0"},
      {[](Json& j) { j["scale"][0] = -11.5; }, "scale[0]", "-11.5 is not above 0"},
      {[](Json& j) { j["scale"][2] = -0.0; }, "scale[2]", "is not above 0"},
      {[](Json& j) { j["startColor"] = "#GG0000FF"; }, "startColor", "not a colour"},
      {[](Json& j) { j["startColor"] = "#FF8000"; }, "startColor", "not a colour \"#RRGGBBAA\""},
      {[](Json& j) { j["endColor"] = "102030FF"; }, "endColor", "not a colour"},
  };
  // This predicate answers whether a baked picture exists. It turns down just "ghost", so the good
  // level's "fox" passes and the other cases fail on their own field.
  const LevelFileOptions noGhost{[](const std::string& p) { return p != "ghost"; }};
  for (const Case& c : cases) {
    Json j = GoodLevel();
    c.spoil(j);
    auto level = LevelFile::Parse(j, file, noGhost);
    ASSERT_FALSE(level.ok()) << c.field;
    const std::string& e = level.error();
    // rfind with start position 0 can match only at the beginning, so a result of 0 means the
    // message starts with this file and field.
    EXPECT_EQ(e.rfind(file + ": field \"" + c.field + "\": ", 0), 0u) << e;
    EXPECT_NE(e.find(c.reason), std::string::npos) << e;
    EXPECT_EQ(e.find('\n'), std::string::npos) << "one line: " << e;
  }
  // Inside a pack the field path starts at the pack's level.
  Json j = GoodLevel();
  j["anchors"][2] = Json::parse("[1e300, 0]");
  // The last argument is the path of the level inside its pack; it is joined to the field name
  // with a dot.
  EXPECT_EQ(LevelFile::Parse(j, "cat.json", noGhost, "levels[3]").error(),
            "cat.json: field \"levels[3].anchors[2]\": not a finite number");
}

TEST(LevelFileTest, WrittenLevelReadsBackTheSame) {
  // The level goes from struct to text to JSON and back, then to text again. Comparing the structs
  // catches lost values, and comparing the two texts catches a layout that changes from one
  // writing to the next.
  const LevelData l = Sample();
  const std::string text = LevelFile::ToJson(l);
  auto json = platform::ParseJson(text, "fish.json");
  ASSERT_TRUE(json.ok()) << json.error();
  auto back = LevelFile::Parse(*json, "fish.json");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->name, l.name);
  EXPECT_EQ(back->anchors, l.anchors);
  EXPECT_EQ(back->point, l.point);
  EXPECT_EQ(back->direction, l.direction);
  EXPECT_EQ(back->scale, l.scale);  // the file's own numbers, not their float roundings
  EXPECT_EQ(back->startColor, l.startColor);
  EXPECT_EQ(LevelFile::ToJson(*back), text);
  EXPECT_NE(text.find("[-1.25, 2]"), std::string::npos);
}

TEST(LevelFileTest, NumbersHaveOneSpelling) {
  EXPECT_EQ(LevelFile::FormatNumber(1.5), "1.5");
  // A value that rounds to zero must lose its minus sign too, or "-0" and "0" would be two
  // spellings of one number.
  EXPECT_EQ(LevelFile::FormatNumber(-0.0001), "0");
  EXPECT_EQ(LevelFile::FormatNumber(3.0), "3");
  // The fourth decimal is rounded away here. The scale 11.2345 in the test above still reads back
  // whole, so a scale needs more digits than this function keeps; writing it through here would
  // break that test.
  EXPECT_EQ(LevelFile::FormatNumber(2.0004), "2");
  EXPECT_EQ(LevelFile::FormatNumber(-2.25), "-2.25");
}

TEST(LevelFileTest, PackKeepsItsGoodLevelsAndNamesTheBadOnes) {
  PackData pack;
  pack.blockName = "Sea";
  pack.startPosition = 3;
  pack.packPreview = pack.activeStar = pack.disabledStar = "p";
  pack.activeFrame = pack.disabledFrame = "f";
  // The three levels share one content, but the second and third get names of their own, so it can
  // be told which of them survive.
  pack.levels = {Sample(), Sample(), Sample()};
  pack.levels[1].name = "Sea 2";
  pack.levels[2].name = "Sea 3";
  std::string text = LevelFile::PackToJson(pack);
  auto ok = LevelFile::ParsePack(*platform::ParseJson(text, "sea.json"), "sea.json");
  ASSERT_TRUE(ok.ok()) << ok.error();
  ASSERT_EQ(ok->levels.size(), 3u);
  EXPECT_EQ(ok->levels[1].name, "Sea 2");
  EXPECT_EQ(LevelFile::PackToJson(*ok), text);

  // The second "Counterclockwise" is Sea 2's.
  text.replace(text.find("Counterclockwise", text.find("Counterclockwise") + 1), 16, "Up");
  // Capturing starts after the good pack has been read, so the count of errors below belongs to
  // the spoiled one alone.
  LogCapture log;
  auto bad = LevelFile::ParsePack(*platform::ParseJson(text, "sea.json"), "sea.json");
  // One bad level does not fail the pack: it goes to the error log and is left out of the result.
  // The later levels close up, so Sea 3 moves from index 2 to 1, while the log line still names
  // the bad level by its place in the file.
  ASSERT_TRUE(bad.ok()) << bad.error();
  ASSERT_EQ(bad->levels.size(), 2u);
  EXPECT_EQ(bad->levels[1].name, "Sea 3");
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("sea.json: field \"levels[1].direction\""), std::string::npos)
      << log.errors[0];
}

TEST(LevelFileTest, OrderIsAListOrAnObjectAndReadsBack) {
  // The quotes inside the second name check that the writer escapes them; unescaped, they would
  // end the JSON string early.
  const std::vector<std::string> names = {"Drop", "Apple \"Red\""};
  auto written = LevelFile::ParseOrder(
      *platform::ParseJson(LevelFile::OrderToJson(names), "order.json"), "order.json");
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(written->levels, names);
  EXPECT_TRUE(written->enabled);

  // The first two texts are the accepted shapes, a bare list and an object with a switch. In the
  // others, the number 1 does not pass for true, a missing list is an error, and a bad entry is
  // named by its index. Each text must be valid JSON, because the parse result is dereferenced
  // unchecked.
  const struct {
    const char* text;
    const char* error;  // nullptr: reads
  } cases[] = {
      {R"(["A", "B"])", nullptr},
      {R"({"enabled": false, "levels": ["A"]})", nullptr},
      {R"({"enabled": 1, "levels": []})", "field \"enabled\": expected true or false"},
      {R"({"enabled": true})", "field \"levels\": missing"},
      {R"(["A", 2])", "field \"levels[1]\": expected a level name"},
      {R"("A")", "field \"levels\": expected a list of level names"},
  };
  for (const auto& c : cases) {
    auto order = LevelFile::ParseOrder(*platform::ParseJson(c.text, "order.json"), "order.json");
    if (!c.error) {
      EXPECT_TRUE(order.ok()) << c.text << ": " << order.error();
    } else {
      ASSERT_FALSE(order.ok()) << c.text;
      // The whole message is compared here, so rewording an order error means changing this table
      // as well.
      EXPECT_EQ(order.error(), std::string("order.json: ") + c.error);
    }
  }
}

// A file far larger than any level is refused before it is read: a 50 MB level (sparse, so the
// test writes nothing) and an endless device both end at once with the cap named.
TEST(LevelFileTest, FilesPastTheirCapAreRefusedBeforeReading) {
  Scratch scratch("caps");
  const std::string huge = (scratch.dir / "huge.json").string();
  { std::ofstream(huge) << "{"; }
  // 50 x 1024 x 1024 is the 52428800 bytes expected in the message below. The stream that created
  // the file sits in a scope of its own so that it is closed before the resize.
  fs::resize_file(huge, 50u * 1024 * 1024);
  auto level = LevelFile::Load(huge);
  ASSERT_FALSE(level.ok());
  EXPECT_EQ(level.error(), huge + ": too large for a level file: 52428800 bytes, the cap is " +
                               std::to_string(platform::kLevelFileCap.bytes) + " bytes");
  // The same file goes through the pack and order loaders, whose messages must name their own kind
  // of file.
  auto pack = LevelFile::LoadPack(huge);
  ASSERT_FALSE(pack.ok());
  EXPECT_NE(pack.error().find("too large for a pack file"), std::string::npos) << pack.error();
  auto order = LevelFile::LoadOrder(huge);
  ASSERT_FALSE(order.ok());
  EXPECT_NE(order.error().find("too large for a level order file"), std::string::npos);

  // This device has no length to ask for and never ends, so the limit has to be noticed while
  // reading, and the message can say only "more than the cap".
  auto endless = LevelFile::Load("/dev/zero");
  ASSERT_FALSE(endless.ok());
  EXPECT_EQ(endless.error(), "/dev/zero: too large for a level file: more than the cap of " +
                                 std::to_string(platform::kLevelFileCap.bytes) + " bytes");

  // Exactly at the cap is read (and then judged as JSON); one byte more is not.
  std::string atCap = platform::DumpJson(GoodLevel());
  // Spaces after the closing brace are legal JSON, so padding changes the size but not the level.
  // The subtraction is unsigned and needs the dumped level to be shorter than the cap.
  atCap.append(platform::kLevelFileCap.bytes - atCap.size(), ' ');
  EXPECT_TRUE(LevelFile::Load(scratch.Write("at_cap.json", atCap)).ok());
  auto over = LevelFile::Load(scratch.Write("over_cap.json", atCap + " "));
  ASSERT_FALSE(over.ok());
  EXPECT_NE(over.error().find("too large for a level file"), std::string::npos) << over.error();
}

// JSON nested some 80,000 deep (160 KB, well under the cap) would exhaust the stack; it is
// refused like any other bad value, naming the file, whether it is the whole file or one field.
TEST(LevelFileTest, DeeplyNestedFilesAreRefusedNamingTheFile) {
  Scratch scratch("nested");
  const std::size_t depth = 80000;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  std::string inField = platform::DumpJson(GoodLevel());
  // The five characters replaced are the name with both its quotes, so the nested lists become the
  // value of that field and the rest of the level stays intact.
  inField.replace(inField.find("\"Fox\""), 5, deep);
  for (const std::string& text : {deep, inField}) {
    // If the text were over the cap, the load would fail on size and the nesting limit would go
    // untested.
    ASSERT_LT(text.size(), platform::kLevelFileCap.bytes);
    const std::string path = scratch.Write("deep.json", text);
    auto level = LevelFile::Load(path);
    ASSERT_FALSE(level.ok());
    EXPECT_EQ(level.error().rfind(path + ": invalid JSON at byte ", 0), 0u) << level.error();
    EXPECT_NE(level.error().find("nested deeper than 64 levels"), std::string::npos)
        << level.error();
    auto pack = LevelFile::LoadPack(path);
    ASSERT_FALSE(pack.ok());
    EXPECT_NE(pack.error().find("nested deeper than 64 levels"), std::string::npos);
  }
}

}  // namespace
}  // namespace leveldata
