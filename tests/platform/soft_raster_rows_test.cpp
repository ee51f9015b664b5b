// Rows as the rasteriser draws them. Triangles whose corners differ in colour: every pixel
// gets the colour plane's value as the plain sums give it (worked out along the row from its
// first pixel, in float, truncated), blended once; thin rows and wide ones take different
// paths. Rows of one colour: every length, ending anywhere (up to the target's edge), blends
// each pixel as one pixel alone does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/rect_finder.h"
#include "platform/soft_raster.h"

namespace platform {
namespace {

// Works out by plain sums for each pixel what SoftRaster should have written, and compares the
// bytes. The gradient test also draws its triangle in solid white into a mask, checks that mask
// against the triangle's sides, and then uses it to tell which pixels must hold a blended colour
// and which must be untouched. The one-colour test does the same for single-row rectangles, where
// the covered range is known beforehand. Both rely on Div255, which divides by 255 to the nearest
// whole number using shifts: 12800 (50.2) gives 50.
uint32_t Div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

struct GradientCase {
  const char* what;
  glm::vec2 corners[3];
  BlendMode blend;
  bool bgra;
  bool steep;  // colours that swing far past the byte range inside the triangle
  std::optional<RectI> clip;
};

TEST(SoftRasterRows, ColourGradientsHaveThePlainSumsBlendedOnce) {
  const GradientCase table[] = {
      {"a thin sliver, blended",
       {{2.3f, 1.2f}, {5.1f, 2.0f}, {40.7f, 45.6f}},
       BlendMode::Alpha,
       false,
       false,
       {}},
      {"a wide one, blended",
       {{1.5f, 3.2f}, {60.2f, 10.9f}, {20.4f, 44.1f}},
       BlendMode::Alpha,
       false,
       false,
       {}},
      {"wide, added, blue first",
       {{1.5f, 3.2f}, {60.2f, 10.9f}, {20.4f, 44.1f}},
       BlendMode::Additive,
       true,
       false,
       {}},
      {"thin, added",
       {{10.2f, 2.5f}, {13.9f, 4.1f}, {50.3f, 40.2f}},
       BlendMode::Additive,
       false,
       false,
       {}},
      {"copied, blue first",
       {{3.3f, 40.1f}, {62.5f, 30.6f}, {30.1f, 2.2f}},
       BlendMode::None,
       true,
       false,
       {}},
      {"thin, copied",
       {{3.3f, 40.1f}, {6.5f, 41.6f}, {50.1f, 2.2f}},
       BlendMode::None,
       false,
       false,
       {}},
      {"steep colours held at 0 and 255",
       {{0.5f, 0.5f}, {63.5f, 4.5f}, {8.5f, 47.5f}},
       BlendMode::Alpha,
       false,
       true,
       {}},
      {"over the edges and clipped",
       {{-20.2f, -5.1f}, {90.3f, 20.4f}, {10.6f, 70.2f}},
       BlendMode::Alpha,
       false,
       false,
       RectI{7, 5, 41, 30}},
  };
  constexpr int W = 64, H = 48;
  for (const GradientCase& c : table) {
    const uint8_t plain[3][4] = {{250, 40, 10, 230}, {20, 220, 90, 60}, {90, 30, 240, 160}};
    const uint8_t steep[3][4] = {{0, 255, 30, 250}, {255, 0, 200, 20}, {128, 60, 0, 140}};
    RectVertex tri[3];
    for (int i = 0; i < 3; ++i) {
      tri[i].pos = c.corners[i];
      std::memcpy(tri[i].rgba, c.steep ? steep[i] : plain[i], 4);
      tri[i].uv = {0, 0};
    }
    std::vector<uint8_t> drawn(W * H * 4), mask(W * H * 4, 0);
    // A varied background of 40 to 189, alpha included, so that blending with the wrong pixel or
    // writing outside the triangle shows.
    for (std::size_t i = 0; i < drawn.size(); ++i) drawn[i] = uint8_t(40 + (i * 7) % 150);
    const std::vector<uint8_t> before = drawn;
    SoftRaster r, m;
    r.SetTarget(drawn.data(), W, H, W * 4, c.bgra);
    // The mask can keep the default byte order because all four of its bytes are written alike.
    m.SetTarget(mask.data(), W, H, W * 4);
    r.SetClip(c.clip);
    m.SetClip(c.clip);
    r.FillTriangles(tri, 3, c.blend);
    // Which pixels the triangle covers: the same triangle in one colour.
    RectVertex solid[3] = {tri[0], tri[1], tri[2]};
    for (RectVertex& v : solid) v.rgba[0] = v.rgba[1] = v.rgba[2] = v.rgba[3] = 255;
    // Stored without blending over zeros, so a nonzero alpha byte marks a covered pixel.
    m.FillTriangles(solid, 3, BlendMode::None);

    const RectVertex &a = tri[0], &b = tri[1], &cc = tri[2];
    const glm::vec2 e1 = b.pos - a.pos, e2 = cc.pos - a.pos;
    // Twice the signed area. Its sign cancels in the divisions below, so corners may run either
    // way round, but a triangle without area would divide by zero.
    const float area = e1.x * e2.y - e1.y * e2.x;
    float gx[4], gy[4];
    for (int k = 0; k < 4; ++k) {
      // Solves for the slopes that give d1 along e1 and d2 along e2. With e1 = (10, 0), e2 = (0,
      // 5), d1 = 20 and d2 = 0 the area is 50, so gx = 20 * 5 / 50 = 2 per pixel and gy = 0.
      const float d1 = float(b.rgba[k]) - float(a.rgba[k]),
                  d2 = float(cc.rgba[k]) - float(a.rgba[k]);
      gx[k] = (d1 * e2.y - d2 * e1.y) / area;
      gy[k] = (d2 * e1.x - d1 * e2.x) / area;
    }
    // Maps red, green, blue and alpha to their byte in the pixel; with blue first, red is byte 2
    // and blue byte 0.
    const int at[4] = {c.bgra ? 2 : 0, 1, c.bgra ? 0 : 2, 3};
    // Covered are the pixels whose centre lies inside (no centre of these falls on an edge),
    // within the clip.
    auto inside = [&](int x, int y) {
      const glm::vec2 q(float(x) + 0.5f, float(y) + 0.5f);
      auto side = [&](glm::vec2 p0, glm::vec2 p1) {
        return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
      };
      // The three signs agree only for a point inside, all positive or all negative depending on
      // which way round the corners run.
      const float s0 = side(tri[0].pos, tri[1].pos), s1 = side(tri[1].pos, tri[2].pos),
                  s2 = side(tri[2].pos, tri[0].pos);
      const bool in = (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
      // The far edges are exclusive: the clip {7, 5, 41, 30} lets through x 7 to 47 and y 5 to 34.
      const bool clipped = c.clip && (x < c.clip->x || y < c.clip->y ||
                                      x >= c.clip->x + c.clip->w || y >= c.clip->y + c.clip->h);
      return in && !clipped;
    };
    int misplaced = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        misplaced += inside(x, y) != (mask[std::size_t(y * W + x) * 4 + 3] != 0);
    EXPECT_EQ(misplaced, 0) << c.what << ": pixels covered that lie outside, or left out inside";
    int covered = 0, wrong = 0;
    for (int y = 0; y < H; ++y) {
      // Starts afresh in each row, as the colour is worked out from the row's first covered pixel.
      int first = -1;
      for (int x = 0; x < W; ++x) {
        const std::size_t o = std::size_t(y * W + x) * 4;
        if (mask[o + 3] == 0) {
          // Outside the triangle or the clip the background must be left byte for byte.
          wrong += std::memcmp(&drawn[o], &before[o], 4) != 0;
          continue;
        }
        if (first < 0) first = x;
        ++covered;
        const float dy = float(y) + 0.5f - a.pos.y, dx0 = float(first) + 0.5f - a.pos.x;
        uint32_t t[4];
        for (int k = 0; k < 4; ++k) {
          // The half makes the later truncation round to nearest: 99.6 becomes 100.1, then 100.
          // The sum keeps this order, row start first and then the steps along it, because another
          // grouping could round differently in float and change a byte.
          const float start = float(a.rgba[k]) + gx[k] * dx0 + gy[k] * dy + 0.5f;
          // Held to the byte range before the cast, since turning a negative float into an
          // unsigned integer is undefined; the steep colours depend on it.
          t[k] = uint32_t(std::clamp(start + gx[k] * float(x - first), 0.0f, 255.0f));
        }
        uint8_t want[4];
        const uint8_t* d = &before[o];
        const uint32_t al = t[3], inv = 255 - al;
        // Alpha blending adds both products before the one division, so it rounds once: 200 at
        // alpha 128 over 40 is 25600 + 5080 = 30680, which gives 120.
        for (int k = 0; k < 3; ++k) {
          const uint32_t dk = d[at[k]];
          want[at[k]] = uint8_t(c.blend == BlendMode::None ? t[k]
                                : c.blend == BlendMode::Additive
                                    ? std::min<uint32_t>(255, dk + Div255(t[k] * al))
                                    : Div255(t[k] * al + dk * inv));
        }
        // Adding leaves the target's alpha alone. Blending treats the source as 255 weighted by
        // its alpha, so 128 over 100 gives 178.
        want[3] = uint8_t(c.blend == BlendMode::None       ? al
                          : c.blend == BlendMode::Additive ? d[3]
                                                           : Div255(255 * al + d[3] * inv));
        wrong += std::memcmp(&drawn[o], want, 4) != 0;
      }
    }
    // Guards against passing with next to nothing drawn.
    EXPECT_GT(covered, 20) << c.what;
    EXPECT_EQ(wrong, 0) << c.what;
  }
}

TEST(SoftRasterRows, OneColourRowsOfEveryLengthBlendEachPixelOnce) {
  constexpr int W = 45;
  // Alphas at both ends of the range and one step inside them, where a shortcut for clear or
  // opaque colours would go wrong if it took in a neighbour.
  const uint8_t colours[][4] = {{200, 90, 40, 0},
                                {200, 90, 40, 1},
                                {10, 250, 128, 128},
                                {255, 0, 77, 254},
                                {30, 60, 90, 255}};
  for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive, BlendMode::None})
    for (const bool bgra : {false, true})
      for (const auto& c : colours)
        for (int x = 0; x < W; x += 3)
          for (int n = 1; x + n <= W; ++n) {
            std::vector<uint8_t> px(W * 4);
            for (std::size_t i = 0; i < px.size(); ++i) px[i] = uint8_t(17 + i * 29 % 230);
            const std::vector<uint8_t> before = px;
            SoftRaster r;
            r.SetTarget(px.data(), W, 1, W * 4, bgra);
            FoundRect rect;
            // Starts run 0, 3, up to 42, and from each one every length up to the edge at 45 is
            // drawn, so the leftover pixels after any wide step come in every count.
            rect.x = x, rect.y = 0, rect.w = n, rect.h = 1;
            std::memcpy(rect.rgba, c, 4);
            r.FillRect(rect, blend);
            const int at[4] = {bgra ? 2 : 0, 1, bgra ? 0 : 2, 3};
            int wrong = 0;
            for (int i = 0; i < W; ++i) {
              const uint8_t* d = &before[std::size_t(i) * 4];
              // Begins as the background, so pixels outside x to x + n - 1 are expected unchanged.
              uint8_t want[4] = {d[0], d[1], d[2], d[3]};
              if (i >= x && i < x + n) {
                const uint32_t a = c[3], inv = 255 - a;
                // Added colours are held at 255: 250 at alpha 128 contributes 125, which over 200
                // would make 325.
                for (int k = 0; k < 3; ++k)
                  want[at[k]] = uint8_t(blend == BlendMode::None ? c[k]
                                        : blend == BlendMode::Additive
                                            ? std::min<uint32_t>(255, d[at[k]] + Div255(c[k] * a))
                                            : Div255(c[k] * a + d[at[k]] * inv));
                if (blend != BlendMode::Additive)
                  want[3] = uint8_t(blend == BlendMode::None ? a : Div255(255 * a + d[3] * inv));
              }
              wrong += std::memcmp(want, &px[std::size_t(i) * 4], 4) != 0;
            }
            // Stops at the first bad row, as there are 10800 combinations that could each report
            // the same mistake.
            ASSERT_EQ(wrong, 0) << "from " << x << ", " << n << " pixels, alpha " << int(c[3])
                                << ", mode " << int(blend) << (bgra ? ", blue first" : "");
          }
}

}  // namespace
}  // namespace platform
