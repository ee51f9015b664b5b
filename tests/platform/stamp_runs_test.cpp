// A stamp's runs are copied tinted, blended or added, with the stretches of one colour (the
// inside of a disc) blended as that colour and the last few pixels of a run under a mask.
// Every way must give the sums a texel's own drawing makes, pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/soft_raster.h"

namespace platform {
namespace {

int Div(int v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// The texel s tinted by t (one byte order) and blended over or added to d.
void Sum(const uint8_t* s, const uint8_t* t, uint8_t* d, bool add) {
  int c[4];
  for (int k = 0; k < 4; ++k) c[k] = Div(s[k] * t[k]);
  const int a = c[3];
  for (int k = 0; k < 3; ++k) d[k] = uint8_t(add ? std::min(255, d[k] + Div(c[k] * a)) : Div(c[k] * a + d[k] * (255 - a)));
  if (!add) d[3] = uint8_t(Div(255 * a + d[3] * (255 - a)));
}

// 61 x 9 pixels: each row has runs of every length from 1 up (so every tail length), long
// stretches of one colour with a soft edge, clear gaps, and one row of opaque pixels.
RunImage Fixture(int flatMin) {
  RunImage im;
  im.width = 61, im.height = 9;
  im.pixels.assign(std::size_t(61 * 9 * 4), 0);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 61; ++x) {
      uint8_t* p = &im.pixels[std::size_t((y * 61 + x) * 4)];
      const bool flat = x > 5 + y && x < 38 + y;
      const bool clear = (!flat && (x + y * 7) % (5 + y) == 0) || (y == 3 && x > 40 && x < 47);
      if (clear) continue;
      p[0] = uint8_t(flat ? 26 : x * 4), p[1] = uint8_t(flat ? 200 : 255 - x * 3), p[2] = uint8_t(flat ? 80 : y * 25);
      p[3] = uint8_t(y == 8 ? 255 : flat ? (y == 5 ? 255 : 179) : 40 + x * 3);
    }
  FindRuns(im, im.pixels.data(), 4, flatMin);
  return im;
}

TEST(StampRuns, OneColourStretchesAreMarkedAndKeepEveryPixel) {
  const RunImage plain = Fixture(0), marked = Fixture(16);
  EXPECT_TRUE(plain.flat.empty());
  ASSERT_EQ(marked.flat.size() * 2, marked.runs.size());
  int flats = 0;
  for (int y = 0; y < marked.height; ++y) {
    // The same pixels in runs either way.
    std::vector<bool> a(61), b(61);
    for (uint32_t k = plain.rowStart[std::size_t(y)]; k < plain.rowStart[std::size_t(y) + 1]; k += 2)
      for (int x = plain.runs[k]; x < plain.runs[k + 1]; ++x) a[std::size_t(x)] = true;
    for (uint32_t k = marked.rowStart[std::size_t(y)]; k < marked.rowStart[std::size_t(y) + 1]; k += 2) {
      for (int x = marked.runs[k]; x < marked.runs[k + 1]; ++x) b[std::size_t(x)] = true;
      if (!marked.flat[k / 2]) continue;
      ++flats;
      EXPECT_GE(marked.runs[k + 1] - marked.runs[k], 16);
      const uint8_t* first = &marked.pixels[std::size_t((y * 61 + marked.runs[k]) * 4)];
      for (int x = marked.runs[k]; x < marked.runs[k + 1]; ++x)
        EXPECT_EQ(std::memcmp(first, &marked.pixels[std::size_t((y * 61 + x) * 4)], 4), 0) << x << "," << y;
    }
    EXPECT_EQ(a, b) << "row " << y;
  }
  EXPECT_GE(flats, 8);
}

TEST(StampRuns, CopiesMakeTheTexelSums) {
  struct Case {
    const char* what;
    uint8_t tint[4];
    BlendMode blend;
    int x, y;  // where the image's top-left pixel lands on the 70 x 14 target
    bool clipped = false;  // drawn under the clip (10, 2, 30, 8)
  };
  const Case cases[] = {
      {"untinted, blended", {255, 255, 255, 255}, BlendMode::Alpha, 3, 2},
      {"a disc's tint", {26, 38, 80, 179}, BlendMode::Alpha, 5, 3},
      {"tinted opaque", {200, 90, 255, 255}, BlendMode::Alpha, 0, 0},
      {"clear tint", {200, 90, 255, 0}, BlendMode::Alpha, 1, 1},
      {"added", {255, 200, 120, 140}, BlendMode::Additive, 4, 5},
      {"added untinted", {255, 255, 255, 255}, BlendMode::Additive, 2, 1},
      {"over the left and top edges", {180, 255, 90, 200}, BlendMode::Alpha, -13, -4},
      {"over the right and bottom edges", {255, 120, 60, 230}, BlendMode::Additive, 31, 9},
      {"under a clip", {26, 38, 80, 179}, BlendMode::Alpha, 4, 1, true},
  };
  for (bool bgra : {false, true})
    for (int flatMin : {0, 16})
      for (const Case& c : cases) {
        const RunImage im = Fixture(flatMin);
        std::vector<uint8_t> got(70 * 14 * 4), want;
        for (std::size_t i = 0; i < got.size(); ++i) got[i] = uint8_t((i * 37) % 251);
        want = got;
        SoftRaster r;
        r.SetTarget(got.data(), 70, 14, 70 * 4, bgra);
        if (c.clipped) r.SetClip(RectI{10, 2, 30, 8});
        r.DrawRuns(im, c.x, c.y, c.tint, c.blend);
        // The image's pixels are in the target's byte order; the tint comes as R, G, B, A.
        const uint8_t t[4] = {c.tint[bgra ? 2 : 0], c.tint[1], c.tint[bgra ? 0 : 2], c.tint[3]};
        for (int y = 0; y < im.height; ++y)
          for (int x = 0; x < im.width; ++x) {
            const int tx = c.x + x, ty = c.y + y;
            if (tx < 0 || ty < 0 || tx >= 70 || ty >= 14) continue;
            if (c.clipped && (tx < 10 || ty < 2 || tx >= 40 || ty >= 10)) continue;
            Sum(&im.pixels[std::size_t((y * 61 + x) * 4)], t, &want[std::size_t((ty * 70 + tx) * 4)],
                c.blend == BlendMode::Additive);
          }
        int differ = 0;
        for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0) << c.what << (bgra ? ", blue first" : "") << (flatMin ? ", flat runs" : "");
      }
}

// Texels are picked for a whole row at once when a quad is drawn straight or blitted. An
// upright quad on whole pixels scaled by whole numbers picks the same texels either way, so
// the triangles must give the rectangle's pixels exactly: every row length (so every tail),
// both byte orders, copied, blended and added, over the edges of the target.
TEST(StampRuns, TexelsPickedForARowAreTheRectanglesTexels) {
  constexpr int kW = 13, kH = 7;
  std::vector<uint8_t> tex(kW * kH * 4);
  for (int i = 0; i < kW * kH; ++i) {
    uint8_t* p = &tex[std::size_t(i) * 4];
    p[0] = uint8_t(i * 7), p[1] = uint8_t(255 - i * 3), p[2] = uint8_t(i * 29), p[3] = uint8_t(i % 5 == 0 ? 0 : 60 + i * 2);
  }
  struct Case {
    int x, y, sx, sy;  // top-left pixel and whole-number scale
    BlendMode blend;
    uint8_t tint[4];
  };
  const Case cases[] = {
      {2, 1, 1, 1, BlendMode::None, {255, 255, 255, 255}},  {0, 0, 2, 3, BlendMode::None, {255, 255, 255, 255}},
      {5, 2, 3, 1, BlendMode::None, {255, 255, 255, 255}},  {1, 3, 1, 2, BlendMode::Alpha, {200, 120, 255, 180}},
      {3, 0, 2, 1, BlendMode::Alpha, {255, 255, 255, 255}}, {4, 1, 3, 2, BlendMode::Additive, {255, 90, 40, 200}},
      {-9, -4, 3, 2, BlendMode::Alpha, {90, 255, 200, 230}}, {30, 12, 2, 3, BlendMode::Additive, {255, 255, 255, 255}},
  };
  for (bool bgra : {false, true})
    for (const Case& c : cases) {
      std::vector<uint8_t> quad(48 * 24 * 4), rect;
      for (std::size_t i = 0; i < quad.size(); ++i) quad[i] = uint8_t((i * 53) % 253);
      rect = quad;
      const float x0 = float(c.x), y0 = float(c.y), x1 = float(c.x + kW * c.sx), y1 = float(c.y + kH * c.sy);
      auto V = [&](float x, float y, float u, float v) {
        return RectVertex{{x, y}, {c.tint[0], c.tint[1], c.tint[2], c.tint[3]}, {u, v}};
      };
      const RectVertex six[6] = {V(x0, y0, 0, 0), V(x1, y0, 1, 0), V(x1, y1, 1, 1),
                                 V(x0, y0, 0, 0), V(x1, y1, 1, 1), V(x0, y1, 0, 1)};
      SoftRaster a, b;
      a.SetTarget(quad.data(), 48, 24, 48 * 4, bgra);
      b.SetTarget(rect.data(), 48, 24, 48 * 4, bgra);
      a.TextureTriangles(six, 6, tex.data(), kW, kH, c.blend);
      FoundRect r;
      r.x = c.x, r.y = c.y, r.w = kW * c.sx, r.h = kH * c.sy, r.sw = kW, r.sh = kH;
      std::memcpy(r.rgba, c.tint, 4);
      b.BlitRect(tex.data(), kW, r, c.blend);
      int differ = 0;
      for (std::size_t i = 0; i < quad.size(); ++i) differ += quad[i] != rect[i];
      EXPECT_EQ(differ, 0) << "at " << c.x << "," << c.y << " scaled " << c.sx << "x" << c.sy << (bgra ? ", blue first" : "");
    }
}

}  // namespace
}  // namespace platform
