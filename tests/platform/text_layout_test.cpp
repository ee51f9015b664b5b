#include "platform/text_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/text.h"
#include "platform/ui/text_fit.h"

namespace platform {
namespace {

std::string Utf8(const std::u32string& s) {
  std::string out;
  for (char32_t cp : s) textscript::AppendUtf8(out, cp);
  return out;
}

// The texts of the lines `Wrap` makes with one pixel per code point (marks take none).
std::vector<std::string> Lines(const std::string& text, int width) {
  const textlayout::Paragraph p = textlayout::Analyse(text);
  auto w = [&](size_t b, size_t e) {
    int n = 0;
    for (size_t i = b; i < e; ++i) n += textscript::IsMark(p.text[i]) ? 0 : 1;
    return n;
  };
  std::vector<std::string> out;
  for (auto [b, e] : textlayout::Wrap(p, width, w))
    out.push_back(Utf8(std::u32string(p.text.begin() + long(b), p.text.begin() + long(e))));
  return out;
}

}  // namespace

TEST(TextLayout, MixedDirectionsComeOutInVisualOrder) {
  struct Case {
    const char* logical;
    const char* visual;  // left to right, as a reader sees it
    bool rtl;
  };
  const Case cases[] = {
      {"abc", "abc", false},
      // A number inside Arabic keeps its digits left to right and stands left of the word.
      {"المستوى 12", "12 ىوتسملا", true},
      {"انقر 3 مرات", "تارم 3 رقنا", true},
      // Latin inside Hebrew reads left to right, at the left of the Hebrew before it.
      {"שלב abc", "abc בלש", true},
      {"שלב Lumivo 2", "Lumivo 2 בלש", true},
      // Hebrew inside an English sentence flips alone; the number after it joins it.
      {"Level שלב 3", "Level 3 בלש", false},
      // Brackets are mirrored in right-to-left text.
      {"(שלב)", "(בלש)", true},
      {"1,000 نقطة", "ةطقن 1,000", true},
  };
  for (const Case& c : cases) {
    const textlayout::Paragraph p = textlayout::Analyse(c.logical);
    EXPECT_EQ(p.rtl, c.rtl) << c.logical;
    EXPECT_EQ(textlayout::VisualUtf8(c.logical), c.visual) << c.logical;
  }
}

TEST(TextLayout, RunsSplitAtDirectionScriptAndFontAndAreShapedInTheirOwnDirection) {
  const textlayout::Paragraph p = textlayout::Analyse("שלב 12");
  const auto runs = textlayout::VisualRuns(p, 0, p.text.size());
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FALSE(runs[0].rtl) << "the number, leftmost, left to right";
  EXPECT_EQ(runs[0].begin, 4u);
  EXPECT_TRUE(runs[1].rtl);
  EXPECT_EQ(runs[1].begin, 0u);
  EXPECT_EQ(runs[1].end, 4u) << "the space belongs to the Hebrew run";

  const textlayout::Paragraph latin = textlayout::Analyse("ab cd");
  EXPECT_EQ(textlayout::VisualRuns(latin, 0, 5).size(), 1u);
  EXPECT_EQ(textlayout::VisualRuns(latin, 0, 5, {0, 0, 0, 1, 1}).size(), 2u);
}

TEST(TextLayout, ALongThaiSentenceWrapsBetweenWords) {
  // "I like to eat fried rice very much every day": words without spaces between them.
  const std::vector<std::string> words = {"ฉัน", "ชอบ", "กิน", "ข้าว", "ผัด", "มาก", "ทุก", "วัน"};
  std::string sentence;
  for (const auto& w : words) sentence += w;
  const std::vector<std::string> lines = Lines(sentence, 7);
  ASSERT_GT(lines.size(), 2u);
  std::string joined;
  size_t word = 0;
  for (const std::string& line : lines) {
    // Every line is made of whole words.
    std::string rebuilt;
    while (word < words.size() && rebuilt.size() < line.size()) rebuilt += words[word++];
    EXPECT_EQ(rebuilt, line) << "a line ends inside a word";
    joined += line;
  }
  EXPECT_EQ(joined, sentence);
}

TEST(TextLayout, LineBreaksFollowTheUnicodeRules) {
  // French puts a space before "!": it never starts a line of its own.
  EXPECT_EQ(Lines("Tu touches !", 10), (std::vector<std::string>{"Tu", "touches !"}));
  // A number with separators stays whole; the break goes after the space.
  EXPECT_EQ(Lines("Score 1,000", 8), (std::vector<std::string>{"Score", "1,000"}));
  // Ideographs break between themselves, but "。" stays with the one before it.
  const auto cjk = Lines("你好世界。你好", 4);
  ASSERT_GE(cjk.size(), 2u);
  EXPECT_EQ(cjk[0], "你好世");
  EXPECT_EQ(cjk[1].substr(0, 6), "界。");
  // A word longer than the line is cut between letters, not before an accent.
  const auto cut = Lines("Cafe\xCC\x81s", 4);  // "Cafés" with a combining acute
  EXPECT_EQ(cut[0], "Cafe\xCC\x81");
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = CreateHeadlessBackend(32, 32);
    text_ = std::make_unique<TextRenderer>(backend_->graphics(),
                                           std::string(LUMIVO_BINARY_DIR) + "/assets/fonts");
    ASSERT_TRUE(text_->HasFonts());
  }
  void TearDown() override { text_.reset(); }
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<TextRenderer> text_;
};

TEST_F(TextFitTest, ShrinksWithinTheMinimumThenWrapsAtAProperBreak) {
  const std::string title = "Продолжить";  // one Russian word
  const int natural = text_->Measure(title, 60).x;
  // Fits: the authored size.
  EXPECT_EQ(ui::FitTextPixels(*text_, title, {60, 30, natural + 4, 90, true}), 60);
  // Too wide by a quarter: shrunk until it fits on one line, never cut.
  const int shrunk = ui::FitTextPixels(*text_, title, {60, 30, natural * 3 / 4, 90, true});
  EXPECT_LT(shrunk, 60);
  EXPECT_GE(shrunk, 40);
  EXPECT_LE(text_->Measure(title, shrunk).x, natural * 3 / 4);
  // Two words in a box tall enough for two lines wrap at the space at the full size.
  const std::string two = "Попробовать снова";
  const int wide = text_->Measure(two, 60).x;
  EXPECT_EQ(ui::FitTextPixels(*text_, two, {60, 30, wide * 4 / 5, 200, true}), 60);
  // Nothing fits even at the minimum: the minimum.
  EXPECT_EQ(ui::FitTextPixels(*text_, title, {60, 30, natural / 4, 40, true}), 30);
}

}  // namespace platform

namespace platform {
TEST_F(TextFitTest, OneLineOfATallScriptIsNotShrunkForItsLineBox) {
  // The Arabic font's line box is taller than Latin's: one line of it in a low box keeps its
  // size as a Latin line does.
  const std::string arabic = "المستوى 4";
  const int wide = text_->Measure(arabic, 44).x * 2;
  EXPECT_EQ(ui::FitTextPixels(*text_, arabic, {44, 26, wide, 50, true}), 44);
  EXPECT_EQ(ui::FitTextPixels(*text_, "Level 4", {44, 26, wide, 50, true}), 44);
}
}  // namespace platform
