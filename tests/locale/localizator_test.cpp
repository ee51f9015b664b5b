/*
 * Checks how a small three-language JSON text is loaded and looked up, what missing texts fall
 * back to, and how text is reversed and upper-cased. Localizator keeps its texts and active
 * language in static state, so the tests that load texts clear it before and after themselves. The
 * first three tests share the en, ru and ar texts of the fixture, while the plain tests bring
 * their own input.
 */
#include "locale/localizator.h"

#include <gtest/gtest.h>

namespace {

struct LocalizatorTest : ::testing::Test {
  void SetUp() override {
    Localizator::Clear();
    // A failed ASSERT here makes GoogleTest skip the test body.
    ASSERT_TRUE(Localizator::LoadFromText(
        R"({"en": {"Language": "English", "Tap": "Tap!"},
            "ru": {"Language": "Русский", "Tap": "Жми!"},
            "ar": {"Language": "العربية", "Tap": "abc"}})",
        "test"));
  }
  void TearDown() override { Localizator::Clear(); }
};

}  // namespace

TEST_F(LocalizatorTest, IndexesAndKeysFollowFileOrder) {
  EXPECT_EQ(Localizator::GetLanguageIndex("ru"), 1);
  // An unknown code gives the number of languages, 3 here, one past the last index. GetLanguageKey
  // turns that same 3 into "en", so the two calls can be chained.
  EXPECT_EQ(Localizator::GetLanguageIndex("xx"), 3);
  EXPECT_EQ(Localizator::GetLanguageKey(-1), "en");
  EXPECT_EQ(Localizator::GetLanguageKey(3), "en");
  EXPECT_EQ(Localizator::GetLanguageKey(2), "ar");
  EXPECT_EQ(Localizator::GetLanguages(),
            (std::vector<std::string>{"ENGLISH", "РУССКИЙ", "العربية"}));
}

TEST_F(LocalizatorTest, LookupInActiveLanguageAndMissingTexts) {
  Localizator::SetActiveLanguage("ru");
  EXPECT_EQ(Localizator::GetTextValue("Tap"), "Жми!");
  Localizator::SetActiveLanguage("xx");  // not in the list: nothing changes
  EXPECT_EQ(Localizator::GetActiveLanguage(), "ru");
  EXPECT_EQ(Localizator::GetTextValue("Nope"), "") << "in no language at all";
  // A missing language or key falls back to English rather than a blank label.
  EXPECT_EQ(Localizator::GetTextValue("Tap", "de"), "Tap!");
  // Writing the field skips the check that made SetActiveLanguage ignore "xx" above.
  Localizator::activeLanguage = "xx";  // a system language the texts file lacks
  EXPECT_EQ(Localizator::GetTextValue("Tap"), "Tap!");
}

TEST_F(LocalizatorTest, RightToLeftTextsStayInLogicalOrderForTheShapingTextLayer) {
  Localizator::SetActiveLanguage("ar");
  EXPECT_EQ(Localizator::GetTextValue("Tap"), "abc");
  EXPECT_EQ(Localizator::Reverse("abc"), "cba");
  // Reversal goes by whole characters: swapping single bytes would break the two-byte Cyrillic
  // letters and the four-byte emoji.
  EXPECT_EQ(Localizator::Reverse("Жми😀"), "😀имЖ");
}

TEST(Localizator, MalformedFileKeepsWhatWasRead) {
  Localizator::Clear();
  // The number 5 stands where a text is expected, so loading fails, yet "en", read before it,
  // stays usable.
  EXPECT_FALSE(Localizator::LoadFromText(R"({"en": {"A": "a"}, "ru": {"A": 5}})", "bad.json"));
  EXPECT_EQ(Localizator::GetTextValue("A", "en"), "a");
  EXPECT_FALSE(Localizator::LoadFromText("{", "broken.json"));
  Localizator::Clear();
}

TEST(Localizator, SystemLanguageCodes) {
  EXPECT_EQ(Localizator::CodeForSystemLanguage("Hebrew"), "iw");
  EXPECT_EQ(Localizator::CodeForSystemLanguage("Chinese"), "cn");
  EXPECT_EQ(Localizator::CodeForSystemLanguage("Klingon"), "en");
}

TEST(Localizator, UpperCaseForTheLanguageList) {
  EXPECT_EQ(Localizator::ToUpper("Français"), "FRANÇAIS");
  EXPECT_EQ(Localizator::ToUpper("Tiếng Việt"), "TIẾNG VIỆT");
  EXPECT_EQ(Localizator::ToUpper("Ελληνικά"), "ΕΛΛΗΝΙΚΑ") << "Greek capitals drop the tonos";
  EXPECT_EQ(Localizator::ToUpper("Русский"), "РУССКИЙ");
  EXPECT_EQ(Localizator::ToUpper("עברית"), "עברית") << "scripts without case stay";
}
