/*
 * Checks that hex text converts to a colour and back without loss, and that blending treats the
 * four channels alike.
 */
#include "platform/color.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ColorTest, FromHexAcceptsBothLengthsAndRejectsJunk) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t rgba;
  };
  // The leading # is optional and letter case is ignored. Six digits get full alpha, so #ff8000
  // becomes 0xFF8000FF; lengths of 5 and 10 digits are refused.
  const Case cases[] = {
      {"#FF800040", true, 0xFF800040}, {"#ff8000", true, 0xFF8000FF},
      {"00FF00FF", true, 0x00FF00FF},  {"#12345", false, 0},
      {"#GG0000", false, 0},           {"", false, 0},
      {"#FF00FF00FF", false, 0},
  };
  for (const Case& c : cases) {
    auto color = Color::FromHex(c.text);
    EXPECT_EQ(color.ok(), c.ok) << c.text;
    if (color.ok()) {
      EXPECT_EQ(color->PackedRgba(), c.rgba) << c.text;
      EXPECT_EQ(Color::FromHex(color->ToHex())->PackedRgba(), c.rgba) << "round trip of " << c.text;
    } else {
      EXPECT_NE(color.error().find(c.text), std::string::npos)
          << "message names the value: " << color.error();
    }
  }
}

TEST(ColorTest, LerpIsComponentWise) {
  const Color a{0, 0.2f, 1, 1};
  const Color b{1, 0.6f, 0, 0};
  const Color mid = Lerp(a, b, 0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.g, 0.4f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  // The ends are compared exactly, so a finished blend must land on its target without a rounding
  // remainder.
  EXPECT_EQ(Lerp(a, b, 0.0f), a);
  EXPECT_EQ(Lerp(a, b, 1.0f), b);
}

}  // namespace
}  // namespace platform
