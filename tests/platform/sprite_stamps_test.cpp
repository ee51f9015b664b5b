// Textured quads on the headless screen come from stamps: drawn once per shape, then copied.
// The copy must look like the quad itself wherever it lands, follow the texture's changes and
// let go of what is no longer drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace platform {
namespace {

// 16x16 texels: a left-right ramp in red, a top-down one in green, alpha falling to clear at
// the corners, so a turned or shifted quad shows it.
std::vector<uint8_t> Pattern(uint8_t alpha = 255) {
  std::vector<uint8_t> px(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &px[std::size_t((y * 16 + x) * 4)];
      const float d = std::hypot(float(x) - 7.5f, float(y) - 7.5f);
      p[0] = uint8_t(x * 16), p[1] = uint8_t(y * 16), p[2] = 90;
      p[3] = d > 8.0f ? 0 : alpha;
    }
  return px;
}

// The corners of a square of side `side` about `c`, turned by `turn` radians.
void Square(glm::vec2 c, float side, float turn, glm::vec2 out[4]) {
  const glm::vec2 u(std::cos(turn), std::sin(turn)), v(-u.y, u.x);
  out[0] = c - u * side * 0.5f - v * side * 0.5f;
  out[1] = c + u * side * 0.5f - v * side * 0.5f;
  out[2] = c + u * side * 0.5f + v * side * 0.5f;
  out[3] = c - u * side * 0.5f + v * side * 0.5f;
}

struct Screen {
  std::unique_ptr<Backend> backend = CreateHeadlessBackend(200, 120);
  Graphics& g = backend->graphics();
  TextureId tex = 0;
  Screen() {
    const std::vector<uint8_t> px = Pattern();
    tex = g.CreateTexture(16, 16, px.data());
    g.Clear(Color{0.1f, 0.2f, 0.3f, 1});
  }
  void Quad(glm::vec2 c, float turn, Color tint = Color::White(),
            BlendMode blend = BlendMode::Alpha, float side = 48) {
    glm::vec2 q[4];
    Square(c, side, turn, q);
    g.DrawQuad(tex, q, UvRect{}, tint, blend);
  }
};

TEST(SpriteStamps, OneStampServesEveryPlaceAndTint) {
  Screen s;
  s.Quad({40.3f, 50.2f}, 0.4f);
  s.Quad({140.45f, 70.4f}, 0.4f, Color{1, 0.5f, 0.5f, 0.6f});
  EXPECT_EQ(s.g.stamps().Count(), 1u);
  const Image im = s.g.ReadPixels();
  // Both land on whole pixels, so the second is the first moved by (100, 20), tinted.
  const Image first = [&] {
    Screen t;
    t.Quad({40.3f, 50.2f}, 0.4f, Color{1, 0.5f, 0.5f, 0.6f});
    return t.g.ReadPixels();
  }();
  int differing = 0, drawn = 0;
  for (int y = 18; y < 82; ++y)
    for (int x = 8; x < 72; ++x) {
      const uint8_t* a = first.At(x, y);
      const uint8_t* b = im.At(x + 100, y + 20);
      drawn += a[0] != 26;
      for (int k = 0; k < 3; ++k) differing += a[k] != b[k];
    }
  EXPECT_GT(drawn, 1000);
  EXPECT_EQ(differing, 0);
}

// Exact sums of a tinted, blended and an added texel, as the quad's own drawing makes them.
TEST(SpriteStamps, TintBlendAndAddAreExact) {
  Screen s;
  s.Quad({50, 60}, 0.3f, Color{1, 0.5f, 1, 0.6f});
  s.Quad({150, 60}, 0.3f, Color{1, 1, 1, 0.5f}, BlendMode::Additive);
  const Image im = s.g.ReadPixels();
  auto div = [](int v) { return (v + 128 + ((v + 128) >> 8)) >> 8; };
  // The centre pixels sit on texel (7 or 8, 7 or 8): red 112 or 128, green 112 or 128, blue 90.
  const uint8_t* p = im.At(50, 60);
  const int a = div(255 * 153);
  const int g = p[1];
  EXPECT_TRUE(g == div(div(112 * 128) * a + 51 * (255 - a)) ||
              g == div(div(128 * 128) * a + 51 * (255 - a)))
      << g;
  EXPECT_EQ(p[2], div(90 * a + 77 * (255 - a)));
  const uint8_t* q = im.At(150, 60);
  EXPECT_EQ(q[2], 77 + div(90 * div(255 * 128)));
}

TEST(SpriteStamps, FollowTheTexture) {
  Screen s;
  s.Quad({50, 60}, 0.5f);
  s.Quad({150, 60}, 0.5f);
  ASSERT_EQ(s.g.stamps().Count(), 1u);
  std::vector<uint8_t> blue = Pattern();
  for (std::size_t i = 0; i < blue.size(); i += 4) blue[i] = 0, blue[i + 1] = 0, blue[i + 2] = 255;
  ASSERT_TRUE(s.g.UpdateTexture(s.tex, blue.data()));
  s.g.Clear(Color::Black());
  s.Quad({50, 60}, 0.5f);
  const Image im = s.g.ReadPixels();
  const uint8_t* p = im.At(50, 60);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[2], 255) << "the quad shows the texture's old pixels";
  s.g.DestroyTexture(s.tex);
  EXPECT_EQ(s.g.stamps().Count(), 0u);
}

TEST(SpriteStamps, RoundPicturesAreDrawnUprightAtAnyTurn) {
  auto draw = [](float turn, bool round) {
    Screen s;
    s.g.SetTextureRound(s.tex, round);
    s.Quad({100.2f, 60.3f}, turn);
    return s.g.ReadPixels();
  };
  EXPECT_EQ(ImageDifference(draw(0.7f, true), draw(1.9f, true)), 0.0);
  EXPECT_GT(ImageDifference(draw(0.7f, false), draw(1.9f, false)), 0.0);
}

// A tint held for frames is put into the stamp's pixels once: the copies stay the very same
// pixels as those tinted while copied, and a new tint is followed at once.
TEST(SpriteStamps, AHeldTintDrawsTheSamePixels) {
  for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
    Screen s;
    const Color tint{0.9f, 0.4f, 0.7f, 0.6f};
    std::vector<Image> frames;
    for (int f = 0; f < 5; ++f) {
      s.g.Clear(Color{0.1f, 0.2f, 0.3f, 1});
      s.Quad({60.2f, 60.3f}, 0.4f, f < 4 ? tint : Color{0.2f, 1, 0.5f, 0.8f}, blend);
      s.Quad({140.4f, 60.1f}, 0.4f, f < 4 ? tint : Color{0.2f, 1, 0.5f, 0.8f}, blend);
      frames.push_back(s.g.ReadPixels());
      s.g.NextFrame();
    }
    for (int f = 1; f < 4; ++f)
      EXPECT_EQ(ImageDifference(frames[0], frames[std::size_t(f)]), 0.0) << f;
    EXPECT_GT(ImageDifference(frames[0], frames[4]), 0.0) << "the new tint is not shown";
  }
}

TEST(SpriteStamps, StampsNotDrawnForAFewFramesGo) {
  Screen s;
  s.Quad({50, 60}, 0.2f);
  s.Quad({150, 60}, 0.9f);
  ASSERT_EQ(s.g.stamps().Count(), 2u);
  EXPECT_GT(s.g.stamps().Bytes(), 2u * 48 * 48 * 4);
  for (uint64_t f = 0; f <= SpriteStamps::kKeepFrames; ++f) {
    s.g.NextFrame();
    s.Quad({50, 60}, 0.2f);
  }
  EXPECT_EQ(s.g.stamps().Count(), 1u);
  // Particles and other small quads are drawn straight.
  s.Quad({100, 100}, 0.2f, Color::White(), BlendMode::Alpha, 12);
  EXPECT_EQ(s.g.stamps().Count(), 1u);
}

// Hanging over every edge, and under a clip: drawn only inside, nothing written outside.
TEST(SpriteStamps, ClippedAtTheEdgesAndTheClip) {
  Screen s;
  for (glm::vec2 c : {glm::vec2(2, 3), glm::vec2(198, 2), glm::vec2(3, 118), glm::vec2(197, 119)})
    s.Quad(c, 0.6f, Color::White(), BlendMode::Alpha, 90);
  s.g.SetClip(RectI{80, 40, 40, 30});
  s.Quad({100, 55}, 0.6f, Color::White(), BlendMode::Alpha, 90);
  s.g.SetClip(std::nullopt);
  const Image im = s.g.ReadPixels();
  EXPECT_NE(im.At(2, 3)[0], 26);
  EXPECT_NE(im.At(100, 55)[0], 26);
  for (glm::ivec2 outside :
       {glm::ivec2(79, 55), glm::ivec2(120, 55), glm::ivec2(100, 39), glm::ivec2(100, 70)})
    EXPECT_EQ(im.At(outside.x, outside.y)[2], 77) << outside.x << "," << outside.y;
}

}  // namespace
}  // namespace platform
