// A stamp's runs are copied tinted, blended or added, many pixels a step with the last few of
// a run under a mask. Every way, at every register width this processor has, must give the
// sums a texel's own drawing makes, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/soft_raster.h"
#include "platform/wide_runs.h"

namespace platform {
namespace {

int Div(int v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

// The texel s tinted by t (one byte order) and blended over or added to d.
void Sum(const uint8_t* s, const uint8_t* t, uint8_t* d, bool add) {
  int c[4];
  for (int k = 0; k < 4; ++k) c[k] = Div(s[k] * t[k]);
  const int a = c[3];
  for (int k = 0; k < 3; ++k)
    d[k] = uint8_t(add ? std::min(255, d[k] + Div(c[k] * a)) : Div(c[k] * a + d[k] * (255 - a)));
  if (!add) d[3] = uint8_t(Div(255 * a + d[3] * (255 - a)));
}

// 61 x 9 pixels: each row has runs of many lengths (so every tail length), long stretches of
// one colour with a soft edge, clear gaps, and one row of opaque pixels.
RunImage Fixture() {
  RunImage im;
  im.width = 61, im.height = 9;
  im.pixels.assign(std::size_t(61 * 9 * 4), 0);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 61; ++x) {
      uint8_t* p = &im.pixels[std::size_t((y * 61 + x) * 4)];
      const bool flat = x > 5 + y && x < 38 + y;
      const bool clear = (!flat && (x + y * 7) % (5 + y) == 0) || (y == 3 && x > 40 && x < 47);
      if (clear) continue;
      p[0] = uint8_t(flat ? 26 : x * 4), p[1] = uint8_t(flat ? 200 : 255 - x * 3),
      p[2] = uint8_t(flat ? 80 : y * 25);
      p[3] = uint8_t(y == 8 ? 255 : flat ? (y == 5 ? 255 : 179) : 40 + x * 3);
    }
  FindRuns(im, im.pixels.data(), 4);
  return im;
}

TEST(StampRuns, CopiesMakeTheTexelSums) {
  struct Case {
    const char* what;
    uint8_t tint[4];
    BlendMode blend;
    int x, y;              // where the image's top-left pixel lands on the 70 x 14 target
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
  // The raster's own choice, then each width directly (the clip as the raster hands it on).
  enum Way { kRaster, k256, k512 };
  for (Way way : {kRaster, k256, k512}) {
    if ((way == k256 && !wide::Has256()) || (way == k512 && !wide::Has512())) continue;
    const char* name = way == kRaster ? "" : way == k256 ? ", 256-bit" : ", 512-bit";
    for (bool bgra : {false, true})
      for (const Case& c : cases) {
        const RunImage im = Fixture();
        std::vector<uint8_t> got(70 * 14 * 4), want;
        for (std::size_t i = 0; i < got.size(); ++i) got[i] = uint8_t((i * 37) % 251);
        want = got;
        SoftRaster r;
        r.SetTarget(got.data(), 70, 14, 70 * 4, bgra);
        if (c.clipped) r.SetClip(RectI{10, 2, 30, 8});
        if (way == kRaster) {
          r.DrawRuns(im, c.x, c.y, c.tint, c.blend);
        } else {
          const RectI v = r.Visible();
          const int r0 = std::max(0, v.y - c.y), r1 = std::min(im.height, v.y + v.h - c.y);
          const uint8_t t[4] = {c.tint[bgra ? 2 : 0], c.tint[1], c.tint[bgra ? 0 : 2], c.tint[3]};
          const bool add = c.blend == BlendMode::Additive;
          if (r0 < r1)
            (way == k256 ? wide::DrawRuns256 : wide::DrawRuns512)(
                im, got.data(), 70 * 4, c.x, c.y, r0, r1, v.x - c.x, v.x + v.w - c.x, t, add);
        }
        // The image's pixels are in the target's byte order; the tint comes as R, G, B, A.
        const uint8_t t[4] = {c.tint[bgra ? 2 : 0], c.tint[1], c.tint[bgra ? 0 : 2], c.tint[3]};
        for (int y = 0; y < im.height; ++y)
          for (int x = 0; x < im.width; ++x) {
            const int tx = c.x + x, ty = c.y + y;
            if (tx < 0 || ty < 0 || tx >= 70 || ty >= 14) continue;
            if (c.clipped && (tx < 10 || ty < 2 || tx >= 40 || ty >= 10)) continue;
            Sum(&im.pixels[std::size_t((y * 61 + x) * 4)], t,
                &want[std::size_t((ty * 70 + tx) * 4)], c.blend == BlendMode::Additive);
          }
        int differ = 0;
        for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0) << c.what << (bgra ? ", blue first" : "") << name;
      }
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
    p[0] = uint8_t(i * 7), p[1] = uint8_t(255 - i * 3), p[2] = uint8_t(i * 29),
    p[3] = uint8_t(i % 13 < 5 ? 0 : 60 + i * 2);  // clear stretches longer than a gap
  }
  struct Case {
    int x, y, sx, sy;  // top-left pixel and whole-number scale
    BlendMode blend;
    uint8_t tint[4];
  };
  const Case cases[] = {
      {2, 1, 1, 1, BlendMode::None, {255, 255, 255, 255}},
      {0, 0, 2, 3, BlendMode::None, {255, 255, 255, 255}},
      {5, 2, 3, 1, BlendMode::None, {255, 255, 255, 255}},
      {1, 3, 1, 2, BlendMode::Alpha, {200, 120, 255, 180}},
      {3, 0, 2, 1, BlendMode::Alpha, {255, 255, 255, 255}},
      {4, 1, 3, 2, BlendMode::Additive, {255, 90, 40, 200}},
      {-9, -4, 3, 2, BlendMode::Alpha, {90, 255, 200, 230}},
      {30, 12, 2, 3, BlendMode::Additive, {255, 255, 255, 255}},
  };
  for (bool bgra : {false, true})
    for (const Case& c : cases) {
      std::vector<uint8_t> quad(48 * 24 * 4), rect;
      for (std::size_t i = 0; i < quad.size(); ++i) quad[i] = uint8_t((i * 53) % 253);
      rect = quad;
      const float x0 = float(c.x), y0 = float(c.y), x1 = float(c.x + kW * c.sx),
                  y1 = float(c.y + kH * c.sy);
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
      EXPECT_EQ(differ, 0) << "at " << c.x << "," << c.y << " scaled " << c.sx << "x" << c.sy
                           << (bgra ? ", blue first" : "");
      if (c.blend == BlendMode::None) continue;
      // Blitted over the texture's own runs only: still every pixel.
      RunImage spans;
      spans.width = kW, spans.height = kH;
      FindRuns(spans, tex.data(), 4);
      std::vector<uint8_t> over(48 * 24 * 4);
      for (std::size_t i = 0; i < over.size(); ++i) over[i] = uint8_t((i * 53) % 253);
      SoftRaster o;
      o.SetTarget(over.data(), 48, 24, 48 * 4, bgra);
      o.BlitRect(tex.data(), kW, r, c.blend, &spans);
      EXPECT_EQ(over, rect) << "over the texels' runs, at " << c.x << "," << c.y;
    }
}

// A blit over the texture's own runs finds each run's pixels through its columns: shrunk,
// stretched by a fraction and cut by the target's edges, it still gives every pixel the
// whole blit gives.
TEST(StampRuns, BlitsOverTheTexelRunsKeepEveryPixelAtAnyScale) {
  constexpr int kW = 23, kH = 9;
  std::vector<uint8_t> tex(kW * kH * 4);
  for (int i = 0; i < kW * kH; ++i) {
    uint8_t* p = &tex[std::size_t(i) * 4];
    p[0] = uint8_t(i * 11), p[1] = uint8_t(200 - i), p[2] = uint8_t(i * 5),
    p[3] = uint8_t(i % 7 < 3 ? 0 : 40 + i);
  }
  RunImage spans;
  spans.width = kW, spans.height = kH;
  FindRuns(spans, tex.data(), 4);
  const struct {
    int x, y, w, h, sx, sw;
  } cases[] = {
      {3, 2, 7, 4, 0, kW},     // shrunk to a third
      {1, 1, 17, 13, 0, kW},   // a little smaller, taller
      {-5, 3, 40, 11, 0, kW},  // stretched by a fraction, cut on the left
      {20, 0, 35, 20, 4, 15},  // part of the texture, cut on the right
      {2, 5, 9, 3, 6, 11},     // part of it, shrunk
  };
  for (bool bgra : {false, true})
    for (const auto& c : cases)
      for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
        FoundRect r;
        r.x = c.x, r.y = c.y, r.w = c.w, r.h = c.h, r.sx = c.sx, r.sy = 0, r.sw = c.sw, r.sh = kH;
        const uint8_t tint[4] = {230, 180, 255, 210};
        std::memcpy(r.rgba, tint, 4);
        std::vector<uint8_t> whole(48 * 24 * 4), over;
        for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = uint8_t((i * 37) % 251);
        over = whole;
        SoftRaster a, b;
        a.SetTarget(whole.data(), 48, 24, 48 * 4, bgra);
        b.SetTarget(over.data(), 48, 24, 48 * 4, bgra);
        a.BlitRect(tex.data(), kW, r, blend);
        b.BlitRect(tex.data(), kW, r, blend, &spans);
        EXPECT_EQ(over, whole) << c.x << "," << c.y << " " << c.w << "x" << c.h << " of texels "
                               << c.sx << "+" << c.sw << (bgra ? ", blue first" : "");
      }
}

// The wide kernels behind finding runs and making stamps, each width this processor has,
// against the plain per-pixel values: row masks for every row length (every tail), texels
// picked along turned, mirrored and edge-held rows in both byte orders.
TEST(StampRuns, WideKernelsMatchThePlainValues) {
  using Masks = int (*)(const uint8_t*, int, uint64_t*);
  using Copy =
      void (*)(const uint8_t*, int, int, int32_t, int32_t, int32_t, int32_t, int, uint8_t*, bool);
  struct Width {
    const char* name;
    bool has;
    Masks masks;
    Copy copy;
  };
  const Width widths[] = {{"256-bit", wide::Has256(), wide::RowMasks256, wide::TexelCopy256},
                          {"512-bit", wide::Has512(), wide::RowMasks512, wide::TexelCopy512}};
  std::vector<uint8_t> row(150 * 4);
  for (int x = 0; x < 150; ++x) {
    uint8_t* p = &row[std::size_t(x) * 4];
    p[0] = uint8_t(x), p[1] = 40, p[2] = uint8_t(x * 3);
    p[3] =
        uint8_t(x % 7 == 3 || (x > 60 && x < 70) ? 0 : 1 + x);  // clear ones alone and in a stretch
  }
  constexpr int kW = 11, kH = 6;
  std::vector<uint8_t> tex(kW * kH * 4);
  for (std::size_t i = 0; i < tex.size(); ++i) tex[i] = uint8_t(i * 29 + 3);
  struct Walk {
    int32_t fu, fv, su, sv;
  };
  const Walk walks[] = {
      {3 << 15, 2 << 16, 40000, 9000},      // turned
      {10 << 16, 1 << 15, -30000, 0},       // mirrored along the row
      {-5 << 16, -3 << 16, 70000, 50000}};  // starting off the texture, held to its edge
  for (const Width& wd : widths) {
    if (!wd.has) continue;
    for (int w = 1; w <= 150; ++w) {
      const int words = (w + 63) / 64;
      std::vector<uint64_t> shown(std::size_t(words), 0);
      const int done = wd.masks(row.data(), w, shown.data());
      ASSERT_LE(done, w) << wd.name;
      for (int x = 0; x < done; ++x) {
        const uint8_t* p = &row[std::size_t(x) * 4];
        EXPECT_EQ((shown[std::size_t(x >> 6)] >> (x & 63)) & 1, uint64_t(p[3] != 0))
            << wd.name << " w " << w << " x " << x;
      }
    }
    for (bool swap : {false, true})
      for (const Walk& k : walks)
        for (int n : {1, 7, 8, 9, 16, 17, 40}) {
          std::vector<uint8_t> got(std::size_t(n + 1) * 4, 0xAB);
          wd.copy(tex.data(), kW, kH, k.fu, k.fv, k.su, k.sv, n, got.data(), swap);
          for (int i = 0; i < n; ++i) {
            const int32_t u = int32_t(uint32_t(k.fu) + uint32_t(k.su) * uint32_t(i));
            const int32_t v = int32_t(uint32_t(k.fv) + uint32_t(k.sv) * uint32_t(i));
            const int tx = std::clamp(u >> 16, 0, kW - 1), ty = std::clamp(v >> 16, 0, kH - 1);
            const uint8_t* t = &tex[std::size_t((ty * kW + tx) * 4)];
            const uint8_t* g = &got[std::size_t(i) * 4];
            EXPECT_TRUE(g[0] == t[swap ? 2 : 0] && g[1] == t[1] && g[2] == t[swap ? 0 : 2] &&
                        g[3] == t[3])
                << wd.name << " pixel " << i << " of " << n;
          }
          EXPECT_EQ(got[std::size_t(n) * 4], 0xAB) << wd.name << ": wrote past the row of " << n;
        }
  }
}

}  // namespace
}  // namespace platform
