/*
 * Checks the JSON form of levels and packs in memory, without touching the disk. One sample level
 * is written, parsed and written again to show that nothing is lost, then damaged one field at a
 * time to show that each error names the file and the field. Packs get the same treatment, with
 * the position of the bad entry added.
 */
#include "tracer/level_file.h"

#include <gtest/gtest.h>

namespace tracer {
namespace {

// The tests below search the written JSON for these exact values, so a change here needs the same
// change in their replacement strings. Point 2 is the last index of three anchors, which makes 3
// the first one out of range.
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

TEST(LevelFileTest, WrittenLevelReadsBackTheSame) {
  const LevelData l = Sample();
  const std::string text = LevelFile::ToJson(l);
  auto back = LevelFile::Parse(text, "fish.json");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back->name, l.name);
  EXPECT_EQ(back->anchors, l.anchors);
  EXPECT_EQ(back->point, l.point);
  EXPECT_EQ(back->direction, l.direction);
  EXPECT_EQ(back->scale, l.scale);
  EXPECT_EQ(back->startColor, l.startColor);
  // Comparing the text again also covers fields not compared one by one, such as picture and
  // endColor.
  EXPECT_EQ(LevelFile::ToJson(*back), text);
  EXPECT_NE(text.find("[-1.25, 2]"), std::string::npos);
}

// Small fractions round away, and a tiny negative gives 0 rather than -0. A single spelling per
// value is what lets rebuilt level files be compared as text.
TEST(LevelFileTest, NumbersHaveOneSpelling) {
  EXPECT_EQ(LevelFile::FormatNumber(1.5), "1.5");
  EXPECT_EQ(LevelFile::FormatNumber(-0.0001), "0");
  EXPECT_EQ(LevelFile::FormatNumber(3.0), "3");
  EXPECT_EQ(LevelFile::FormatNumber(2.0004), "2");
  EXPECT_EQ(LevelFile::FormatNumber(-2.25), "-2.25");
}

TEST(LevelFileTest, BadFieldIsNamedWithTheFile) {
  const std::string good = LevelFile::ToJson(Sample());
  // Works on a copy, so each case has one fault only. If the searched text is absent,
  // std::string::replace throws, so a case cannot silently test the undamaged level.
  auto replace = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const struct {
    std::string text;
    const char* field;
  } cases[] = {
      {"{ nope", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {replace("\"name\": \"Big Fish\",", ""), "\"name\""},
      {replace("\"picture\": \"fish\"", "\"picture\": 3"), "\"picture\""},
      {replace("[-1.25, 2]", "[-1.25]"), "\"anchors\"[0]"},
      {replace("\"point\": 2", "\"point\": 3"), "\"point\" 3"},
      {replace("\"point\": 2", "\"point\": 1.5"), "\"point\""},
      {replace("Counterclockwise", "Sideways"), "\"direction\""},
      {replace("[11.2345, 11.2345, 1]", "[11.2345, 1]"), "\"scale\""},
      {replace("[11.2345, 11.2345, 1]", "[11.2345, -1, 1]"), "\"scale\""},
      {replace("#00A6EDFF", "#00A6ED"), "\"startColor\""},
      {replace("#1C5CD7FF", "red"), "\"endColor\""},
  };
  for (const auto& c : cases) {
    // The path only labels the error; the content comes from the first argument.
    auto r = LevelFile::Parse(c.text, "levels/main/007_fish.json");
    ASSERT_FALSE(r.ok()) << c.field;
    EXPECT_NE(r.error().find("levels/main/007_fish.json"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.field), std::string::npos) << r.error();
  }
}

TEST(LevelFileTest, PackLevelErrorsNameTheEntry) {
  PackData pack;
  pack.blockName = "Sea";
  pack.startPosition = 3;
  pack.packPreview = pack.activeStar = pack.disabledStar = "p";
  pack.activeFrame = pack.disabledFrame = "f";
  pack.levels = {Sample(), Sample()};
  // A distinct name shows that the error speaks of the second entry, since both start from the
  // same sample.
  pack.levels[1].name = "Sea 2";
  std::string text = LevelFile::PackToJson(pack);
  auto ok = LevelFile::ParsePack(text, "sea.json");
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_EQ(ok->levels.size(), 2u);
  EXPECT_EQ(ok->levels[1].name, "Sea 2");

  // rfind hits the last occurrence, which belongs to the second level; 16 is the length of the
  // replaced word. The first level stays valid, so the error must point to index 1.
  text.replace(text.rfind("Counterclockwise"), 16, "Up");
  auto bad = LevelFile::ParsePack(text, "sea.json");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().find("\"levels\"[1]"), std::string::npos) << bad.error();
  EXPECT_NE(bad.error().find("Sea 2"), std::string::npos) << bad.error();
}

}  // namespace
}  // namespace tracer
