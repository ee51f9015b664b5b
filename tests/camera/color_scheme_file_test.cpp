/*
 * Loads the shipped colour schemes and checks that their colours stand out from the background,
 * then feeds the parser damaged input. Luminance, Over and Contrast turn two colours into a
 * contrast ratio, with translucent colours first blended onto their background. The parser tests
 * separate two kinds of failure: a bad scheme is skipped with a reason in the caller's list, while
 * a missing file or list makes the whole result an error.
 */
#include "camera/color_scheme_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/backend.h"

namespace {

using platform::Color;

// WCAG relative luminance and contrast ratio.
float Luminance(Color c) {
  auto lin = [](float v) {
    return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
// Blends a translucent colour onto its background, since the contrast formula ignores alpha. White
// at alpha 0.25 over black gives a grey of 0.25.
Color Over(Color top, Color back) {
  return Color::Lerp(back, top.WithAlpha(1), top.a).WithAlpha(1);
}
// The larger luminance goes on top, so argument order does not matter and the ratio is at least 1;
// white on black gives 1.05 / 0.05 = 21.
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(ColorSchemeFile, ShippedFileHasFiveReadableSchemes) {
  std::vector<std::string> skipped;
  auto schemes =
      ColorSchemeFile::Load(platform::AssetsPath() + "/config/color_schemes.json", &skipped);
  ASSERT_TRUE(schemes) << schemes.error();
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(skipped.empty()) << skipped.front();
  ASSERT_EQ(schemes->size(), 5u);
  std::set<int> names;
  for (const auto& s : *schemes) {
    names.insert(static_cast<int>(s.name));
    SCOPED_TRACE(static_cast<int>(s.name));
    // The lines must read on the background at both ends of its drift.
    ASSERT_TRUE(s.BackgroundStart && s.BackgroundEnd);
    for (float t : {0.0f, 1.0f})
      for (const platform::Gradient* g : {&*s.BackgroundStart, &*s.BackgroundEnd}) {
        const Color back = g->Evaluate(t);
        EXPECT_GE(Contrast(Color::White(), back), 4.5f) << "the main line";
        // Out tints the line's own colour, so the two are multiplied before blending.
        EXPECT_GE(Contrast(Over(s.Out * s.SecondaryLine, back), back), 2.0f) << "the offset lines";
        EXPECT_GE(Contrast(Over(s.PrimaryTrail, back), back), 4.5f) << "the dot's trail";
      }
    EXPECT_GE(Contrast(s.FinishCircleColor, s.Background), 3.0f) << "the finish";
  }
  EXPECT_EQ(names, (std::set<int>{0, 1, 2, 3, 4})) << "one scheme of each type";
}

TEST(ColorSchemeFile, BadSchemeIsLeftOutNamingTheFieldAndTheRestLoads) {
  const auto json = platform::ParseJson(R"({"schemes": [
      {"name": "Violet"},
      {"name": "Teal"},
      7
    ]})",
                                        "test");
  ASSERT_TRUE(json);
  std::vector<std::string> skipped;
  // Parsing succeeds even though no entry survives; the three reasons arrive in the order of the
  // entries.
  auto schemes = ColorSchemeFile::Parse(*json, "schemes.json", &skipped);
  ASSERT_TRUE(schemes);
  EXPECT_TRUE(schemes->empty());
  ASSERT_EQ(skipped.size(), 3u);
  EXPECT_NE(skipped[0].find("schemes.json: schemes[0] (Violet): field \"Background\": missing"),
            std::string::npos)
      << skipped[0];
  EXPECT_NE(skipped[1].find("unknown scheme \"Teal\""), std::string::npos) << skipped[1];
  EXPECT_NE(skipped[2].find("schemes[2]: not an object"), std::string::npos) << skipped[2];

  // A good scheme beside a bad one still loads.
  auto file = platform::ReadJsonFile(platform::AssetsPath() + "/config/color_schemes.json",
                                     platform::kConfigFileCap);
  ASSERT_TRUE(file);
  platform::Json mixed = *file;
  // A single colour where a list belongs, and below it digits that are not hexadecimal: two of the
  // five schemes drop out and three remain.
  mixed["schemes"][1]["Triangle2"] = "#FF0000FF";
  mixed["schemes"][2]["Out"] = "#GG0000FF";
  skipped.clear();
  auto some = ColorSchemeFile::Parse(mixed, "mixed.json", &skipped);
  ASSERT_TRUE(some);
  EXPECT_EQ(some->size(), 3u);
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_NE(skipped[0].find("field \"Triangle2\": wants a list of colours"), std::string::npos)
      << skipped[0];
  EXPECT_NE(skipped[1].find("field \"Out\""), std::string::npos) << skipped[1];
}

TEST(ColorSchemeFile, UnreadableFileOrNoListIsAnErrorNamingTheFile) {
  auto missing = ColorSchemeFile::Load("/nonexistent/color_schemes.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("/nonexistent/color_schemes.json"), std::string::npos)
      << missing.error();
  auto noList = ColorSchemeFile::Parse(platform::Json::object(), "empty.json");
  ASSERT_FALSE(noList);
  EXPECT_NE(noList.error().find("empty.json: field \"schemes\""), std::string::npos)
      << noList.error();
}

}  // namespace
