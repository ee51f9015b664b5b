/*
 * Checks the JSON layer at its edges: parsing and dumping, typed member lookups, whole files and
 * the quick reader for grouped texts. Failures are expected as results, not exceptions, with a
 * message that names the source or file. For the quick reader's shapes no expected values are
 * written down: the same text goes through the document parser, and the two answers are compared
 * in step, errors included.
 */
#include "platform/json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using platform::Json;

namespace {

TEST(Json, ParseKeepsMemberOrder) {
  auto doc =
      platform::ParseJson(R"({"ru": {"b": "Б"}, "en": {"a": "A"}, "de": {}})", "locales.json");
  ASSERT_TRUE(doc.ok()) << doc.error();
  std::string order;
  // These names are not in alphabetical order; a sorting map would give "de en ru".
  for (const auto& [code, texts] : doc->items()) order += code + " ";
  EXPECT_EQ(order, "ru en de ");
  EXPECT_EQ(platform::DumpJson((*doc)["ru"]), R"({"b":"Б"})");
}

TEST(Json, MalformedInputNamesSourceOffsetAndReason) {
  struct Case {
    const char* text;
    const char* offset;  // "at byte N" expected in the message
    const char* reason;  // a fragment of the reason
  };
  // Offsets count from 1 here. In the second text the comma is byte 19, so byte 20 is the brace
  // found where a key should follow.
  const Case cases[] = {
      {"", "at byte 1", "unexpected end of input"},
      {R"({"name": "Level 1",})", "at byte 20", "object key"},
      {R"({"anchors": [[0, 1], [2 3]]})", "at byte 25", "unexpected number literal"},
      {R"({"a": 1} trailing)", "at byte 12", "expected end of input"},
      {"{\"a\": \"\x01\"}", "at byte 8", "control character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto doc = platform::ParseJson(c.text, "levels/level_001.json");
    ASSERT_FALSE(doc.ok());
    EXPECT_EQ(doc.error().rfind("levels/level_001.json: invalid JSON ", 0), 0u) << doc.error();
    EXPECT_NE(doc.error().find(c.offset), std::string::npos) << doc.error();
    EXPECT_NE(doc.error().find(c.reason), std::string::npos) << doc.error();
    // The parser library's own exception tag must not leak into the message.
    EXPECT_EQ(doc.error().find("json.exception"), std::string::npos) << doc.error();
  }
}

// Nesting past the limit is refused before anything is built, with the source and the byte
// named, whether the document is whole or cut off; brackets inside strings do not count.
TEST(Json, NestingPastTheLimitIsAnErrorNamingTheSource) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(platform::ParseJson(nested(platform::kMaxJsonDepth), "ok.json").ok());
  // 500 brackets in a string, then an escaped quote and a brace: the escaped quote must not end
  // the string, or the brace would count as nesting.
  EXPECT_TRUE(platform::ParseJson("[\"" + std::string(500, '[') + "\\\"{\"]", "s").ok());

  const std::string deep(200000, '[');
  for (const std::string& text :
       {nested(platform::kMaxJsonDepth + 1), deep, deep + std::string(200000, ']')}) {
    auto parsed = platform::ParseJson(text, "SkinsLogic.Save");
    ASSERT_FALSE(parsed.ok());
    // All three texts fail at the 65th bracket, which has 64 bytes before it.
    EXPECT_EQ(parsed.error(),
              "SkinsLogic.Save: invalid JSON at byte 64: nested deeper than 64 levels");
  }
  // The prefix is 13 bytes and opens 2 levels, leaving room for 62 brackets; 13 + 62 = 75 bytes
  // stand before the refused one.
  const std::string texts = "{\"en\": {\"k\": " + nested(80000) + "}}";
  auto groups = platform::ParseTextGroups(texts, "locales.json");
  ASSERT_FALSE(groups.ok());
  // The object and the group are two of the 64.
  EXPECT_EQ(groups.error(), "locales.json: invalid JSON at byte 75: nested deeper than 64 levels");
}

TEST(Json, MemberLookupsNeverThrow) {
  auto doc = platform::ParseJson(
      R"({"name": "x", "n": 3, "f": 2.5, "whole": 4.0, "big": 18446744073709551615,
                                     "flag": true, "list": [1]})",
      "t");
  ASSERT_TRUE(doc.ok());
  const Json& j = *doc;
  EXPECT_EQ(platform::JsonString(j, "name"), "x");
  // A member of the wrong type answers just like a missing one, so callers cannot tell the two
  // apart from this result.
  EXPECT_EQ(platform::JsonString(j, "n"), std::nullopt);
  EXPECT_EQ(platform::JsonNumber(j, "n"), 3.0);
  EXPECT_EQ(platform::JsonNumber(j, "name"), std::nullopt);
  EXPECT_EQ(platform::JsonInt(j, "n"), 3);
  // A float passes as an integer if it is whole: 4.0 gives 4, while 2.5 is refused, not cut to 2.
  EXPECT_EQ(platform::JsonInt(j, "whole"), 4);
  EXPECT_EQ(platform::JsonInt(j, "f"), std::nullopt);
  // 2^64 - 1 does not fit a signed 64-bit integer; the answer is empty instead of wrapping round
  // to -1.
  EXPECT_EQ(platform::JsonInt(j, "big"), std::nullopt);
  EXPECT_EQ(platform::JsonBool(j, "flag"), true);
  EXPECT_EQ(platform::JsonBool(j, "missing"), std::nullopt);
  EXPECT_NE(platform::JsonMember(j, "list"), nullptr);
  EXPECT_EQ(platform::JsonMember(j["list"], "x"), nullptr);  // not an object
  EXPECT_EQ(platform::JsonString(Json(), "x"), std::nullopt);
}

TEST(Json, FilesRoundTripAndErrorsNameTheFile) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("lumivo_json_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string path = (dir / "skins.json").string();

  Json save = Json::array({{{"Name", "Classic"}, {"State", 1}}, {{"Name", "Neon"}, {"State", 3}}});
  ASSERT_TRUE(platform::WriteJsonFile(path, save).ok());
  auto back = platform::ReadJsonFile(path, platform::kConfigFileCap);
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(*back, save);
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // Invalid UTF-8 cannot stop a save.
  ASSERT_TRUE(platform::WriteJsonFile(path, Json{{"bad", std::string("\xff\xfe")}}, -1).ok());
  // The file parses again, so the two bad bytes were not written as they stood; the value itself
  // is not compared.
  EXPECT_TRUE(platform::ReadJsonFile(path, platform::kConfigFileCap).ok());

  auto missing = platform::ReadJsonFile((dir / "nope.json").string(), platform::kConfigFileCap);
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("nope.json: cannot open"), std::string::npos) << missing.error();

  { std::ofstream(path) << "{\"a\": tru}"; }
  auto broken = platform::ReadJsonFile(path, platform::kConfigFileCap);
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error().rfind(path + ": invalid JSON at byte", 0), 0u) << broken.error();

  // Missing folders are not created for the caller; the write fails.
  auto folder = platform::WriteJsonFile((dir / "no" / "such" / "x.json").string(), save);
  ASSERT_FALSE(folder.ok());
  EXPECT_NE(folder.error().find("x.json: cannot write"), std::string::npos) << folder.error();
  fs::remove_all(dir);
}

}  // namespace

namespace {

// The texts file's quick reader answers what the document parser reads, shape by shape:
// repeated names, other values in every place, nesting, and broken text.
TEST(Json, TextGroupsReadWhatTheDocumentHolds) {
  const char* cases[] = {
      R"({"en": {"A": "a", "B": "b"}, "ru": {"A": "а"}})",
      R"({"en": {"A": "a", "B": "b", "A": "again"}, "de": {}, "en": {"C": "c"}})",  // repeats
      R"({"en": 5, "ru": {"A": "а"}, "en": {"A": "a"}})",          // a repeat mends a bad group
      R"({"en": {"A": "a"}, "xx": [1, {"A": "x"}], "ru": null})",  // groups of other kinds
      R"({"en": {"A": 1, "B": {"C": "c", "D": [1, 2]}, "E": ["e"], "F": null, "G": "g"}})",
      R"({"en": {"T": "tab\tquote\" \u00e9 \ud83d\ude00 \\"}})",  // escapes and surrogates
      R"([{"en": {"A": "a"}}])",
      R"("text")",
      R"(7)",
      R"({})",
      R"({"en": {"A": "a"})",
      "{\"en\": {\"A\": \"\xff\"}}",
      R"({"en": {"A": "a"}} x)",
      "",
  };
  for (const char* text : cases) {
    auto dom = platform::ParseJson(text, "t.json");
    auto groups = platform::ParseTextGroups(text, "t.json");
    // Both have to accept or refuse the same texts, and a refusal must carry the same words.
    ASSERT_EQ(groups.ok(), dom.ok()) << text;
    if (!dom) {
      EXPECT_EQ(groups.error(), dom.error()) << text;
      continue;
    }
    ASSERT_EQ(groups->isObject, dom->is_object()) << text;
    if (!dom->is_object()) continue;
    // The document holds a repeated name once, so the quick reader has to merge repeats too: "en",
    // "de", "en" makes 2 groups, not 3.
    ASSERT_EQ(groups->groups.size(), dom->size()) << text;
    std::size_t i = 0;
    for (const auto& [name, value] : dom->items()) {
      // Groups are paired by position, not by name, so this also checks that both keep the same
      // order.
      const platform::JsonTextGroup& g = groups->groups[i++];
      EXPECT_EQ(g.name, name) << text;
      ASSERT_EQ(g.isObject, value.is_object()) << text << " " << name;
      if (!value.is_object()) continue;
      ASSERT_EQ(g.members.size(), value.size()) << text << " " << name;
      std::size_t j = 0;
      for (const auto& [key, member] : value.items()) {
        const platform::JsonTextMember& m = g.members[j++];
        EXPECT_EQ(m.key, key) << text;
        // Values that are not strings still take a place among the members, marked by isText;
        // their text is not checked.
        EXPECT_EQ(m.isText, member.is_string()) << text << " " << key;
        if (member.is_string()) {
          EXPECT_EQ(m.text, member.get<std::string>()) << text << " " << key;
        }
      }
    }
  }
}

}  // namespace
