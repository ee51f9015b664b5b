#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "platform/backend.h"

namespace platform {
namespace {

const std::string kFonts = std::string(LUMIVO_BINARY_DIR) + "/assets/fonts";

// Starts at the first alpha byte and steps a whole pixel at a time. Alpha of 100 or less is not
// counted, so faint edges do not pass for ink.
int InkedPixels(const Image& im) {
  int n = 0;
  for (size_t i = 3; i < im.rgba.size(); i += 4) n += im.rgba[i] > 100 ? 1 : 0;
  return n;
}

// Horizontal centre (0..1) of the ink in the topmost inked rows: where the tall letter sits.
double TopInkCentre(const Image& im) {
  // Averages the inked columns of the first row that has any, then divides by the width: ink at
  // columns 30 and 32 of a 40 pixel image gives 0.775. A blank image gives -1, outside the normal
  // range.
  for (int y = 0; y < im.height; ++y) {
    int sum = 0;
    int count = 0;
    for (int x = 0; x < im.width; ++x) {
      if (im.At(x, y)[3] > 128) {
        sum += x;
        ++count;
      }
    }
    if (count > 0) return static_cast<double>(sum) / count / im.width;
  }
  return -1.0;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = CreateHeadlessBackend(32, 32);
    text_ = std::make_unique<TextRenderer>(backend_->graphics(), kFonts);
    // A fatal failure here keeps the test body from running, so the tests can take the fonts for
    // granted.
    ASSERT_TRUE(text_->HasFonts()) << "fonts are copied into " << kFonts << " by the build";
  }
  // The renderer works on the backend's graphics, so it goes first.
  void TearDown() override { text_.reset(); }

  std::unique_ptr<Backend> backend_;
  std::unique_ptr<TextRenderer> text_;
};

TEST_F(TextTest, EveryInterfaceScriptRendersInk) {
  std::vector<std::string> log;
  // The sink writes into the local `log`, so it must be replaced before this test returns. The
  // loop uses EXPECT, which carries on after a failure and so reaches the line that restores it.
  auto old = core::Log::SetSink([&](core::LogLevel, std::string_view l) { log.emplace_back(l); });
  const char* greetings[] = {"Hello", "Привет", "Γειά",       "مرحبا",     "שלום",
                             "สวัสดี",  "你好",   "こんにちは", "안녕하세요"};
  for (const char* s : greetings) {
    const Image im = text_->RenderImage(s, 32, Color::White());
    EXPECT_GT(im.width, 20) << s;
    EXPECT_GE(im.height, 32) << s;
    EXPECT_GT(InkedPixels(im), 60) << s;
    EXPECT_EQ(text_->Measure(s, 32), glm::ivec2(im.width, im.height))
        << "Measure agrees with the picture: " << s;
  }
  core::Log::SetSink(old);
  EXPECT_TRUE(log.empty()) << "no font was missing: " << (log.empty() ? "" : log.front());
}

TEST_F(TextTest, RightToLeftScriptsRunFromTheRight) {
  // Lamed and alef are the tall letters; written first, they must end up on the right.
  EXPECT_GT(TopInkCentre(text_->RenderImage("לוו", 64, Color::White())), 0.5);
  EXPECT_GT(TopInkCentre(text_->RenderImage("اس", 64, Color::White())), 0.5);
  EXPECT_LT(TopInkCentre(text_->RenderImage("lo", 64, Color::White())), 0.5)
      << "and Latin from the left";

  // The pair is wider than two single words by its space, and that space must be narrower than the
  // 32 pixel font size. If one word measured 70, the pair would have to lie between 140 and 172.
  const int one = text_->Measure("مرحبا", 32).x;
  const int two = text_->Measure("مرحبا مرحبا", 32).x;
  EXPECT_GT(one, 30);
  EXPECT_GT(two, 2 * one);
  EXPECT_LT(two, 2 * one + 32);
}

TEST_F(TextTest, NumbersInsideRightToLeftTextKeepTheirOrder) {
  // "1" is narrow and "8" wide; rendered alone and inside Hebrew, "18" must not turn into "81".
  const Image digits = text_->RenderImage("18", 64, Color::White());
  const Image mixed = text_->RenderImage("שלום 18", 64, Color::White());
  ASSERT_FALSE(digits.empty());
  ASSERT_FALSE(mixed.empty());
  // In a right-to-left paragraph the number stands left of the word: its ink starts the line.
  auto firstColumn = [](const Image& im) {
    for (int x = 0; x < im.width; ++x) {
      for (int y = 0; y < im.height; ++y) {
        if (im.At(x, y)[3] > 128) return x;
      }
    }
    return -1;
  };
  // Counts the columns in [from, to) that hold ink, each once however many of its pixels are
  // inked. The range is cut at the image's right edge.
  auto columnsOfInkIn = [](const Image& im, int from, int to) {
    int n = 0;
    for (int x = from; x < to && x < im.width; ++x) {
      for (int y = 0; y < im.height; ++y) {
        if (im.At(x, y)[3] > 128) {
          ++n;
          break;
        }
      }
    }
    return n;
  };
  const int start = firstColumn(mixed);
  ASSERT_GE(start, 0);
  EXPECT_LT(start, mixed.width / 4);
  // The narrow "1" comes first: the first stroke is thin, as in the digits alone.
  const int thin =
      columnsOfInkIn(digits, firstColumn(digits), firstColumn(digits) + digits.width / 3);
  // Both windows are a third of the lone digits' width, since the mixed image is wider. An "8" in
  // front would fill more columns than the "1" does; three columns are allowed for rendering
  // differences.
  const int thinMixed = columnsOfInkIn(mixed, start, start + digits.width / 3);
  EXPECT_NEAR(thinMixed, thin, 3);
}

TEST_F(TextTest, GlyphNoFontHasShowsABox) {
  const Image im = text_->RenderImage("\xF4\x8F\xBF\xBD", 32, Color::White());  // U+10FFFD
  EXPECT_GT(InkedPixels(im), 20) << "the .notdef box, never a silent blank";
}

TEST_F(TextTest, WrapsToTheWidthAndBreaksOnNewlines) {
  const std::string sentence = "The dot runs along the outline of the picture";
  const glm::ivec2 single = text_->Measure(sentence, 24);
  const glm::ivec2 wrapped = text_->Measure(sentence, 24, 160);
  EXPECT_LE(wrapped.x, 160);
  // At least three lines are expected, with 8 pixels of slack in the total height.
  EXPECT_GE(wrapped.y, 3 * text_->LineHeight(24) - 8);
  EXPECT_GT(single.x, 160);

  // No width is given here, so the extra height can come only from the newline.
  EXPECT_GT(text_->Measure("a\nb", 24).y, text_->Measure("a", 24).y + text_->LineHeight(24) / 2);
  // Words longer than the line are cut between letters, CJK anywhere.
  EXPECT_LE(text_->Measure("Supercalifragilistic", 24, 60).x, 60);
  EXPECT_LE(text_->Measure("你好世界你好世界你好世界", 24, 70).x, 70);
}

TEST_F(TextTest, AlignmentPlacesShortLines) {
  const std::string two = "Wide first line\nab";
  // Finds the leftmost ink in the bottom third, which lies within the second of the two lines, as
  // a share of the image width. Were "ab" a fifth as wide as the first line, it would start at 0,
  // 0.4 or 0.8 for left, centre and right.
  auto inkLeftOfLastLine = [&](TextAlign align) {
    const Image im = text_->RenderImage(two, 24, Color::White(), 0, align);
    for (int x = 0; x < im.width; ++x) {
      for (int y = im.height * 2 / 3; y < im.height; ++y) {
        if (im.At(x, y)[3] > 128) return static_cast<double>(x) / im.width;
      }
    }
    return -1.0;
  };
  EXPECT_LT(inkLeftOfLastLine(TextAlign::Left), 0.1);
  EXPECT_NEAR(inkLeftOfLastLine(TextAlign::Center), 0.4, 0.12);
  EXPECT_GT(inkLeftOfLastLine(TextAlign::Right), 0.7);
}

TEST_F(TextTest, TheCaretStandsWhereTheNextLetterGoes) {
  const int px = 24, skip = text_->LineHeight(px);
  const int ab = text_->Measure("ab", px).x, abcd = text_->Measure("abcd", px).x;
  const int hebrew = text_->Measure("שלום", px).x;
  const int aaa = text_->Measure("aaa", px).x;
  struct Case {
    const char* text;
    int maxWidth;
    TextAlign align;
    size_t index;
    int x, line;  // expected left edge (pixels) and line
  };
  const Case cases[] = {
      {"", 0, TextAlign::Left, 0, 0, 0},
      {"ab", 0, TextAlign::Left, 0, 0, 0},
      {"ab", 0, TextAlign::Left, 2, ab, 0},
      {"ab", 0, TextAlign::Left, 99, ab, 0},           // past the end: at the end
      {"ab\n", 0, TextAlign::Left, 3, 0, 1},           // after a line break: the new line
      {"ab\nabcd", 0, TextAlign::Left, 2, ab, 0},      // before the break: the first line
      {"ab\nabcd", 0, TextAlign::Right, 2, abcd, 0},   // a short line sits right
      {"aaa bbb", aaa + 4, TextAlign::Left, 4, 0, 1},  // a wrapped word starts the next line
      {"שלום", 0, TextAlign::Left, 0, hebrew, 0},      // right to left: starts at the right
      {"שלום", 0, TextAlign::Left, 4, 0, 0},
  };
  for (const Case& c : cases) {
    const TextRenderer::Caret caret = text_->CaretAt(c.text, px, c.maxWidth, c.align, c.index);
    EXPECT_NEAR(caret.x, c.x, 1) << c.text << " at " << c.index;
    EXPECT_NEAR(caret.top, c.line * skip, 2) << c.text << " at " << c.index;
    EXPECT_GE(caret.height, px * 9 / 10) << c.text;
  }
}

TEST_F(TextTest, RenderUsesTheColourAndCachesWithALimit) {
  TextRenderer small(backend_->graphics(), kFonts, 2);
  Graphics& g = backend_->graphics();
  const RenderedText a = small.Render("Play", 20, Color{1, 0, 0, 1});
  EXPECT_NE(a.texture, 0u);
  EXPECT_EQ(g.TextureSize(a.texture), a.size);
  EXPECT_EQ(small.Render("Play", 20, Color{1, 0, 0, 1}).texture, a.texture) << "cache hit";
  const RenderedText b = small.Render("Play", 20, Color{0, 0, 1, 1});
  EXPECT_NE(b.texture, a.texture) << "colour is part of the key";
  small.NextFrame();
  small.Render("Play", 20, Color{1, 0, 0, 1});  // a becomes most recent
  small.Render("Menu", 20, Color{1, 0, 0, 1});  // evicts b
  EXPECT_EQ(small.CacheSize(), 2u);
  EXPECT_TRUE(g.IsValid(a.texture));
  EXPECT_FALSE(g.IsValid(b.texture)) << "least recently used texture is freed";

  EXPECT_EQ(small.Render("", 20, Color::White()).texture, 0u);

  // The texture carries the colour.
  g.Clear(Color::Black());
  const glm::vec2 corners[4] = {{0, 0},
                                {static_cast<float>(a.size.x), 0},
                                {static_cast<float>(a.size.x), static_cast<float>(a.size.y)},
                                {0, static_cast<float>(a.size.y)}};
  g.DrawQuad(a.texture, corners, UvRect{}, Color::White(), BlendMode::Alpha);
  const Image shot = g.ReadPixels();
  int red = 0;
  int other = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const uint8_t* p = shot.At(x, y);
      red += p[0] > 200 ? 1 : 0;
      other += (p[1] > 40 || p[2] > 40) ? 1 : 0;
    }
  }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);

  // More labels on screen than the limit: each frame finds every one of them made already.
  small.NextFrame();
  const char* labels[] = {"One", "Two", "Three"};
  std::vector<TextureId> first;
  for (const char* l : labels) first.push_back(small.Render(l, 20, Color::White()).texture);
  for (int frame = 0; frame < 3; ++frame) {
    small.NextFrame();
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_EQ(small.Render(labels[i], 20, Color::White()).texture, first[i])
          << "made again: the cache thrashes";
  }
  EXPECT_EQ(small.CacheSize(), 3u) << "grown past the limit while all are on screen";
  small.NextFrame();
  small.Render("Four", 20, Color::White());
  EXPECT_EQ(small.CacheSize(), 2u) << "back to the limit once they leave the screen";
}

TEST_F(TextTest, MissingFontLogsOnceAndFallsThrough) {
  std::vector<std::string> log;
  auto old = core::Log::SetSink([&](core::LogLevel, std::string_view l) { log.emplace_back(l); });
  TextRenderer partial(backend_->graphics(), kFonts,
                       {{"NoSuchFont-Regular.ttf", 0}, {"NotoSans-Regular.ttf", 0}}, 8);
  const Image first = partial.RenderImage("Hello", 24, Color::White());
  // The second size makes the renderer go through its font list for a new picture, yet the missing
  // file must still be reported just once.
  const Image second = partial.RenderImage("Hello", 30, Color::White());
  core::Log::SetSink(old);
  EXPECT_GT(InkedPixels(first), 30);
  EXPECT_GT(InkedPixels(second), 30);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("NoSuchFont-Regular.ttf"), std::string::npos);

  TextRenderer none(backend_->graphics(), "/nonexistent", {{"Nothing.ttf", 0}}, 8);
  // This sink discards messages, so the expected complaints about the absent font stay out of the
  // test output.
  old = core::Log::SetSink([](core::LogLevel, std::string_view) {});
  EXPECT_FALSE(none.HasFonts());
  EXPECT_EQ(none.Render("Hello", 24, Color::White()).texture, 0u)
      << "no fonts: nothing drawn, no crash";
  core::Log::SetSink(old);
}

// Punctuation after a Thai or Hebrew word stays with the word's font only when that font has
// it; otherwise a later font of the chain draws it, never the first font's empty box. Widths
// tell which: the punctuation after the word is as wide as the chain's Latin font draws it.
TEST_F(TextTest, PunctuationAfterAThaiOrHebrewWordComesFromAFontThatHasIt) {
  struct Case {
    const char* script;
    const char* font;
    const char* word;
  };
  const Case cases[] = {
      {"Thai", "NotoSansThai-Regular.ttf", "\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35"},
      {"Hebrew", "NotoSansHebrew-Regular.ttf", "\u05e9\u05dc\u05d5\u05dd"},
  };
  constexpr int kPx = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TextRenderer scriptOnly(backend_->graphics(), kFonts, {{c.font, 0}}, 8);
    TextRenderer latin(backend_->graphics(), kFonts, {{"NotoSans-Regular.ttf", 0}}, 8);
    TextRenderer chain(backend_->graphics(), kFonts, {{c.font, 0}, {"NotoSans-Regular.ttf", 0}}, 8);
    // A mark the script's font lacks: its empty box is not as wide as the Latin mark.
    std::string mark;
    for (const char* m : {"!", "?", ";", ":", ",", "."})
      if (scriptOnly.Measure(m, kPx).x != latin.Measure(m, kPx).x) {
        mark = m;
        break;
      }
    ASSERT_FALSE(mark.empty()) << "the " << c.script << " font has every mark tried";
    const int word = chain.Measure(c.word, kPx).x;
    const int both = chain.Measure(std::string(c.word) + mark, kPx).x;
    EXPECT_NEAR(both - word, latin.Measure(mark, kPx).x, 2) << "\"" << mark << "\"";
    EXPECT_GT(InkedPixels(chain.RenderImage(std::string(c.word) + mark, kPx, Color::White())),
              InkedPixels(chain.RenderImage(c.word, kPx, Color::White())));
  }
}

}  // namespace
}  // namespace platform
