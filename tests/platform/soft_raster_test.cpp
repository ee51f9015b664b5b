// The headless screen draws solid and textured geometry itself, span by span; SDL's renderer
// draws the same geometry everywhere else. Both must give the same picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/rect_finder.h"
#include "platform/soft_raster.h"

namespace platform {
namespace {

// One scene of everything the span drawer takes: an opaque and a blended fan, a rotated
// textured quad, an upright scaled one, a tinted rectangle, a clipped one and an additive one.
// SDL interpolates vertex colours and picks texels a little differently (its colours drift by
// up to 5%), so the scene compared with it keeps one colour per fan and texture; the exact
// values are checked on their own below.
Image DrawScene(bool direct, bool plainColours = true) {
  auto backend = CreateHeadlessBackend(160, 120);
  Graphics& g = backend->graphics();
  if (!direct) g.SetScreenPixels(nullptr, 0, 0, 0);
  std::vector<uint8_t> px(8 * 8 * 4);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = &px[std::size_t((y * 8 + x) * 4)];
      if (plainColours)
        p[0] = 240, p[1] = 120, p[2] = 200, p[3] = 180;
      else
        p[0] = uint8_t(x * 32), p[1] = uint8_t(y * 32), p[2] = 200,
        p[3] = uint8_t((x + y) % 3 ? 255 : 90);
    }
  const TextureId tex = g.CreateTexture(8, 8, px.data());
  g.SetTextureSmooth(tex, false);
  g.Clear(Color{0.1f, 0.2f, 0.3f, 1});

  std::vector<Vertex> fan;
  const glm::vec2 c(50, 50);
  for (int i = 0; i < 12; ++i) {
    const float a0 = 6.2831853f * float(i) / 12, a1 = 6.2831853f * float(i + 1) / 12;
    fan.push_back({c, Color{1, 0.5f, 0, 1}, {}});
    fan.push_back({c + 30.0f * glm::vec2(std::cos(a0), std::sin(a0)), Color{1, 0.5f, 0, 1}, {}});
    fan.push_back({c + 30.0f * glm::vec2(std::cos(a1), std::sin(a1)),
                   plainColours ? Color{1, 0.5f, 0, 1} : Color{0, 0.5f, 1, 1},
                   {}});
  }
  g.DrawGeometry(0, fan.data(), int(fan.size()), nullptr, 0, BlendMode::Alpha);
  for (auto& v : fan) {
    v.pos += glm::vec2(25, 20);
    v.color.a = 0.5f;
  }
  g.DrawGeometry(0, fan.data(), int(fan.size()), nullptr, 0, BlendMode::Alpha);

  const glm::vec2 rotated[4] = {{100, 10}, {150, 30}, {130, 80}, {80, 60}};
  g.DrawQuad(tex, rotated, UvRect{}, Color{1, 1, 1, 0.8f}, BlendMode::Alpha);
  const glm::vec2 upright[4] = {{10, 90}, {42, 90}, {42, 114}, {10, 114}};
  g.DrawQuad(tex, upright, UvRect{}, Color{1, 0.6f, 0.6f, 1}, BlendMode::Alpha);
  g.DrawRect(60, 85, 40, 20, Color{0.2f, 1, 0.2f, 0.4f});
  g.SetClip(RectI{110, 90, 20, 20});
  g.DrawRect(100, 80, 50, 40, Color{1, 1, 1, 0.7f});
  g.SetClip(std::nullopt);
  g.DrawRect(120, 60, 30, 20, Color{0.3f, 0.3f, 0.3f, 1}, BlendMode::Additive);
  return g.ReadPixels();
}

TEST(SoftRaster, DrawsWhatTheRendererDraws) {
  const Image ours = DrawScene(true);
  const Image sdl = DrawScene(false);
  ASSERT_EQ(ours.width, sdl.width);
  EXPECT_LT(ImageDifference(ours, sdl), 0.01) << "the two drawings differ beyond edge pixels";
  int far = 0;
  for (std::size_t i = 0; i < ours.rgba.size(); ++i)
    if (std::abs(int(ours.rgba[i]) - int(sdl.rgba[i])) > 40) ++far;
  EXPECT_LT(far, int(ours.rgba.size() / 100)) << "more than a rim of pixels differs";
}

// Exact values where SDL's own are approximate: vertex colours across a triangle of the fan,
// the texel under each pixel centre of a scaled copy, blending, adding, the clip.
TEST(SoftRaster, ColoursTexelsAndBlendsAreExact) {
  const Image im = DrawScene(true, false);
  auto at = [&](int x, int y) {
    const uint8_t* p = im.At(x, y);
    return std::vector<int>{p[0], p[1], p[2]};
  };
  auto near = [](std::vector<int> got, std::vector<int> want, const char* what) {
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(got[std::size_t(k)], want[std::size_t(k)], 2) << what << " channel " << k;
  };
  near(at(28, 48), {229, 128, 26}, "barycentric colour at (28.5, 48.5)");
  // The 8x8 texture scaled onto 32x24 pixels: pixel (23, 100) sits on texel (3, 3), whose
  // alpha 90 of 255 blends over the background, tinted (1, 0.6, 0.6).
  const float a = 90.0f / 255.0f;
  near(at(23, 100),
       {int(std::lround(96 * a + 26 * (1 - a))), int(std::lround(96 * 0.6f * a + 51 * (1 - a))),
        int(std::lround(200 * 0.6f * a + 77 * (1 - a)))},
       "texel (3, 3), tinted and blended");
  near(at(115, 95),
       {int(std::lround(255 * 0.7f + 26 * 0.3f)), int(std::lround(255 * 0.7f + 51 * 0.3f)),
        int(std::lround(255 * 0.7f + 77 * 0.3f))},
       "inside the clip");
  near(at(105, 95), {26, 51, 77}, "outside the clip");
  near(at(145, 75), {26 + 77, 51 + 77, 77 + 77}, "added");
}

// A blended quad of two triangles: every pixel inside is blended exactly once.
TEST(SoftRaster, TrianglesSharingAnEdgeCoverEachPixelOnce) {
  auto backend = CreateHeadlessBackend(64, 64);
  Graphics& g = backend->graphics();
  g.Clear(Color::Black());
  const Vertex v[4] = {{{5.3f, 7.1f}, Color{1, 1, 1, 0.5f}, {}},
                       {{58.2f, 3.9f}, Color{1, 1, 1, 0.5f}, {}},
                       {{61.7f, 59.4f}, Color{1, 1, 1, 0.5f}, {}},
                       {{2.8f, 55.5f}, Color{1, 1, 1, 0.5f}, {}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  g.DrawGeometry(0, v, 4, idx, 6, BlendMode::Alpha);
  const Image im = g.ReadPixels();
  int inside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int r = im.At(x, y)[0];
      EXPECT_TRUE(r == 0 || std::abs(r - 128) <= 1) << "pixel " << x << "," << y << " is " << r;
      inside += r > 0;
    }
  EXPECT_GT(inside, 2500);
}

TEST(RectFinder, TellsRectanglesFromOtherPairs) {
  auto V = [](float x, float y, float u, float v, uint8_t a = 255) {
    return RectVertex{{x, y}, {255, 255, 255, a}, {u, v}};
  };
  struct Case {
    const char* what;
    std::vector<RectVertex> six;
    bool textured;
    bool found;
  };
  const Case cases[] = {
      {"upright quad",
       {V(0, 0, 0, 0), V(8, 0, 1, 0), V(8, 4, 1, 1), V(0, 0, 0, 0), V(8, 4, 1, 1), V(0, 4, 0, 1)},
       true,
       true},
      {"other diagonal",
       {V(0, 0, 0, 0), V(8, 0, 1, 0), V(0, 4, 0, 1), V(8, 0, 1, 0), V(8, 4, 1, 1), V(0, 4, 0, 1)},
       true,
       true},
      {"mirrored uv",
       {V(0, 0, 1, 0), V(8, 0, 0, 0), V(8, 4, 0, 1), V(0, 0, 1, 0), V(8, 4, 0, 1), V(0, 4, 1, 1)},
       true,
       false},
      {"two halves of one side",
       {V(0, 0, 0, 0), V(8, 0, 1, 0), V(8, 4, 1, 1), V(0, 0, 0, 0), V(8, 0, 1, 0), V(0, 4, 0, 1)},
       false,
       false},
      {"slanted",
       {V(0, 0, 0, 0), V(8, 1, 1, 0), V(8, 4, 1, 1), V(0, 0, 0, 0), V(8, 4, 1, 1), V(0, 4, 0, 1)},
       false,
       false},
      {"two colours",
       {V(0, 0, 0, 0), V(8, 0, 1, 0), V(8, 4, 1, 1), V(0, 0, 0, 0, 9), V(8, 4, 1, 1),
        V(0, 4, 0, 1)},
       false,
       false},
      {"texels between texels",
       {V(0, 0, 0, 0), V(8, 0, 0.33f, 0), V(8, 4, 0.33f, 1), V(0, 0, 0, 0), V(8, 4, 0.33f, 1),
        V(0, 4, 0, 1)},
       true,
       false},
  };
  for (const Case& c : cases) {
    FoundRect r;
    EXPECT_EQ(RectFinder::Find(c.six.data(), {4, 4}, c.textured, false, r), c.found) << c.what;
  }
  FoundRect r;
  const RectVertex half[6] = {V(0.4f, 0.6f, 0, 0), V(8.6f, 0.6f, 1, 0), V(8.6f, 4.4f, 1, 1),
                              V(0.4f, 0.6f, 0, 0), V(8.6f, 4.4f, 1, 1), V(0.4f, 4.4f, 0, 1)};
  ASSERT_TRUE(RectFinder::Find(half, {4, 4}, true, false, r));
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.w, 9) << "pixel centres 0.5 .. 8.5 lie inside 0.4 .. 8.6";
  EXPECT_EQ(r.y, 1);
  EXPECT_EQ(r.h, 3);
  EXPECT_EQ(r.sw, 4);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A software window's surface keeps blue first: colours land in their own bytes either way.
// The background's rows: opaque ones are stored whole (wide stores and the tail pixels), in
// either byte order and only inside the clip; a translucent row is blended.
TEST(SoftRaster, FillsRowsWithTheirColoursInsideTheClip) {
  for (const bool bgra : {false, true}) {
    const int w = 21, h = 4;
    std::vector<uint8_t> px(std::size_t(w * h * 4), 10);
    SoftRaster raster;
    raster.SetTarget(px.data(), w, h, w * 4, bgra);
    raster.SetClip(RectI{2, 0, 17, 3});  // 17 pixels: two steps of eight and one more
    const uint8_t rows[] = {200, 100, 50, 255, 1, 2, 3, 255, 90, 90, 90, 128, 7, 7, 7, 255};
    raster.FillRows(rows, 4, BlendMode::Alpha);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = &px[std::size_t((y * w + x) * 4)];
        const uint8_t* c = &rows[y * 4];
        SCOPED_TRACE(testing::Message() << "bgra " << bgra << " x " << x << " y " << y);
        if (x < 2 || x >= 19 || y >= 3) {
          EXPECT_EQ(p[0], 10);
          EXPECT_EQ(p[3], 10);
        } else if (c[3] == 255) {
          EXPECT_EQ(p[bgra ? 2 : 0], c[0]);
          EXPECT_EQ(p[1], c[1]);
          EXPECT_EQ(p[bgra ? 0 : 2], c[2]);
          EXPECT_EQ(p[3], 255);
        } else {
          EXPECT_EQ(p[1], (90 * 128 + 10 * 127 + 127) / 255);
        }
      }
  }
}

TEST(SoftRaster, WritesWindowSurfacesBlueFirst) {
  for (bool bgra : {false, true}) {
    std::vector<uint8_t> px(4 * 4 * 4, 0);
    SoftRaster r;
    r.SetTarget(px.data(), 4, 4, 16, bgra);
    FoundRect rect;
    rect.w = rect.h = 4;
    const uint8_t red[4] = {250, 10, 0, 255};
    std::memcpy(rect.rgba, red, 4);
    r.FillRect(rect, BlendMode::Alpha);
    rect.rgba[3] = 128;
    rect.rgba[0] = 0, rect.rgba[2] = 250;  // half blue over it
    r.FillRect(rect, BlendMode::Alpha);
    const int ri = bgra ? 2 : 0, bi = bgra ? 0 : 2;
    EXPECT_NEAR(px[std::size_t(ri)], 125, 1) << (bgra ? "B, G, R" : "R, G, B");
    EXPECT_NEAR(px[std::size_t(bi)], 125, 1);
    EXPECT_NEAR(px[1], 10, 1);
  }
}

// A strip's pieces drawn as quads: the very pixels its two triangles give, blended once each;
// a pair that is no convex quad is left to the triangles.
TEST(SoftRaster, QuadsOfStripsAreTheirTwoTriangles) {
  auto V = [](float x, float y) { return RectVertex{{x, y}, {200, 90, 40, 140}, {0, 0}}; };
  struct Case {
    const char* what;
    std::vector<RectVertex> six;
    bool quad;
  };
  const Case cases[] = {
      {"a slanted piece of a strip",
       {V(3.2f, 4.1f), V(9.7f, 2.3f), V(40.6f, 50.2f), V(9.7f, 2.3f), V(47.1f, 48.4f),
        V(40.6f, 50.2f)},
       true},
      {"a thin steep one",
       {V(20.1f, 0.3f), V(22.9f, 0.6f), V(25.3f, 63.2f), V(22.9f, 0.6f), V(28.2f, 63.5f),
        V(25.3f, 63.2f)},
       true},
      {"a tilted square, other diagonal",
       {V(32, 5.5f), V(58.5f, 32), V(5.5f, 32), V(58.5f, 32), V(32, 58.5f), V(5.5f, 32)},
       true},
      {"over the edges", {V(-10, -5), V(70, -3), V(-8, 30), V(70, -3), V(75, 70), V(-8, 30)}, true},
      {"a dart (not convex)", {V(5, 5), V(60, 30), V(30, 32), V(5, 5), V(30, 32), V(5, 60)}, false},
      {"apart", {V(1, 1), V(10, 1), V(1, 10), V(30, 30), V(40, 30), V(30, 40)}, false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> quad(64 * 64 * 4, 30), pair(64 * 64 * 4, 30);
    SoftRaster q, t;
    q.SetTarget(quad.data(), 64, 64, 64 * 4);
    t.SetTarget(pair.data(), 64, 64, 64 * 4);
    EXPECT_EQ(q.FillQuad(c.six.data(), BlendMode::Alpha), c.quad) << c.what;
    if (!c.quad) {
      EXPECT_EQ(quad, std::vector<uint8_t>(64 * 64 * 4, 30))
          << c.what << ": drew although it said no";
      continue;
    }
    t.FillTriangles(c.six.data(), 6, BlendMode::Alpha);
    int drawn = 0, differ = 0;
    for (std::size_t i = 0; i < quad.size(); i += 4) {
      drawn += quad[i] != 30;
      differ += std::memcmp(&quad[i], &pair[i], 4) != 0;
    }
    EXPECT_GT(drawn, 50) << c.what;
    EXPECT_EQ(differ, 0) << c.what;
  }
}

}  // namespace
}  // namespace platform
