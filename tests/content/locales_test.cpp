// The texts file: every language complete, in the fixed order, and really translated.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The order counts as well as the content: a new language needs its code here at the same place as
// in the file, or the order test fails.
const std::vector<std::string> kCodes = {
    "en", "ar", "bg", "cn", "cs", "da", "nl", "et", "fi", "fr", "de", "el", "iw", "id", "it",
    "ja", "ko", "lv", "lt", "pl", "pt", "ro", "ru", "sk", "sl", "es", "sv", "th", "tr", "vi"};

// Keys the code looks up by name rather than through authored labels.
const std::vector<std::string> kFixedKeys = {"Language",
                                             "Tap",
                                             "Point.Bad",
                                             "Point.Good",
                                             "Point.Excellent",
                                             "Level",
                                             "Left",
                                             "AppName",
                                             "UserBackPush",
                                             "ShareText",
                                             "SaveToast",
                                             "Vexel video ads is not ready",
                                             "Cat",
                                             "Animal",
                                             "Sea",
                                             "Bird",
                                             "Bug",
                                             "Sweet"};

// Covers the right-to-left languages in kCodes. Another one must be added here too, or the spacing
// test will demand a trailing space of its level header.
bool IsRightToLeft(const std::string& code) { return code == "ar" || code == "iw"; }

class LocalesTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test, so the file is parsed a single time and the tests
  // share the result.
  static void SetUpTestSuite() {
    const std::string path = std::string(LUMIVO_SOURCE_DIR) + "/assets/locales.json";
    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    // With exceptions off, a syntax error gives a discarded value instead of a throw, and the next
    // check can report it with the path.
    texts_ = Json::parse(file, nullptr, /*allow_exceptions=*/false);
    ASSERT_FALSE(texts_.is_discarded()) << path << " is not valid JSON";
    ASSERT_TRUE(texts_.is_object());
  }
  // Not const, so indexing with [] inserts a null for an absent key; hence the contains check
  // before table[key] in the key test.
  static Json texts_;
};

Json LocalesTest::texts_;

TEST_F(LocalesTest, HasTheThirtyLanguagesInTheFixedOrder) {
  std::vector<std::string> codes;
  // The ordered JSON type keeps the keys as the file lists them. The default type would sort them,
  // and a changed order would go unseen.
  for (const auto& [code, table] : texts_.items()) codes.push_back(code);
  EXPECT_EQ(codes, kCodes);
}

TEST_F(LocalesTest, EveryLanguageHasEveryEnglishKeyWithText) {
  const Json& en = texts_["en"];
  for (const std::string& key : kFixedKeys) EXPECT_TRUE(en.contains(key)) << key;
  for (const auto& [code, table] : texts_.items()) {
    ASSERT_TRUE(table.is_object()) << code;
    // Equal sizes, together with the check below that no English key is absent, mean that both
    // tables have the same keys.
    EXPECT_EQ(table.size(), en.size()) << code << " has keys English does not";
    for (const auto& [key, english] : en.items()) {
      ASSERT_TRUE(table.contains(key)) << code << " lacks " << key;
      ASSERT_TRUE(table[key].is_string()) << code << "." << key;
      const std::string text = table[key].get<std::string>();
      // Text made only of spaces, tabs and newlines counts as empty, as the search then finds
      // nothing.
      EXPECT_NE(text.find_first_not_of(" \t\n"), std::string::npos)
          << code << "." << key << " is empty";
    }
  }
}

TEST_F(LocalesTest, LanguagesAreTranslatedNotCopied) {
  const Json& en = texts_["en"];
  std::set<std::string> ownNames;
  for (const auto& [code, table] : texts_.items()) {
    EXPECT_EQ(table["AppName"], "Lumivo") << code;
    ownNames.insert(table["Language"].get<std::string>());
    if (code == "en") continue;
    int copies = 0;
    for (const auto& [key, english] : en.items()) {
      // The tap timing's unit is the SI symbol, which most languages write as English does.
      if (key == "Settings.Milliseconds") continue;
      copies += table[key] == english ? 1 : 0;
    }
    // The game's name and a few words that a language borrows from English, no more.
    EXPECT_LE(copies, 5) << code << " copies English texts";
  }
  EXPECT_EQ(ownNames.size(), kCodes.size()) << "each language names itself differently";
}

TEST_F(LocalesTest, TextsJoinedWithOtherTextLeaveTheirSpace) {
  for (const auto& [code, table] : texts_.items()) {
    // The store address is appended directly to the share text.
    EXPECT_EQ(table["ShareText"].get<std::string>().back(), ' ') << code;
    // The level number follows the header text directly; right-to-left headers get their
    // space from the code, which puts the number first.
    const std::string level = table["Level"].get<std::string>();
    // Comparing two bools checks both directions: a left-to-right header without the space fails,
    // and so does a right-to-left header with one.
    EXPECT_EQ(level.back() == ' ', !IsRightToLeft(code)) << code << ": \"" << level << "\"";
  }
}

}  // namespace
