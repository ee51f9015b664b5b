#include "platform/gradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

void ExpectColor(const Color& got, const Color& want, const char* name) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << name;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << name;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << name;
  EXPECT_NEAR(got.a, want.a, 1e-5f) << name;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  // Colour keys' own alpha is ignored; alpha has its own keys at other times.
  const Gradient g({{{1, 0, 0, 0}, 0.0f}, {{0, 1, 0, 0}, 0.5f}, {{0, 0, 1, 0}, 1.0f}},
                   {{0.0f, 0.2f}, {1.0f, 0.6f}});
  struct Case {
    const char* name;
    float t;
    Color want;
  };
  const std::vector<Case> cases = {
      {"Start", 0.0f, {1, 0, 0, 0}},
      {"FirstSegment", 0.25f, {0.5f, 0.5f, 0, 0.125f}},
      {"OnMiddleKey", 0.5f, {0, 1, 0, 0.75f}},
      {"SecondSegment", 0.75f, {0, 0.5f, 0.5f, 1}},
      {"ClampedBelow", -1.0f, {1, 0, 0, 0}},
      {"ClampedAbove", 2.0f, {0, 0, 1, 1}},
      {"NotANumber", std::nanf(""), {1, 0, 0, 0}},
  };
  for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.want, c.name);
}

TEST(GradientTest, DefaultsAndOddKeys) {
  ExpectColor(Gradient().Evaluate(0.3f), Color::White(), "Default");
  ExpectColor(Gradient({}, {}).Evaluate(0.3f), Color::White(), "NoKeys");
  ExpectColor(Gradient({{{0.2f, 0.4f, 0.6f, 0}, 0.7f}}, {{0.5f, 0.1f}}).Evaluate(0.0f),
              {0.2f, 0.4f, 0.6f, 0.5f}, "SingleKeys");

  // Out-of-range times clamp into 0..1 and unsorted keys are sorted.
  const Gradient g({{{0, 0, 0, 1}, 3.0f}, {{1, 1, 1, 1}, -2.0f}}, {{1.0f, 0.0f}});
  ASSERT_EQ(g.colorKeys().size(), 2u);
  EXPECT_FLOAT_EQ(g.colorKeys()[0].time, 0.0f);
  EXPECT_FLOAT_EQ(g.colorKeys()[1].time, 1.0f);
  ExpectColor(g.Evaluate(0.25f), {0.75f, 0.75f, 0.75f, 1}, "Clamped");

  // All keys at time 0 (as a gradient built key by key from two others): the last key holds.
  const Gradient flat({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 0.0f}}, {{0.3f, 0.0f}, {0.9f, 0.0f}});
  ExpectColor(flat.Evaluate(0.5f), {0, 0, 1, 0.9f}, "AllAtZero");
}

}  // namespace
}  // namespace platform
