// Textured triangles drawn from their kept texels must give the very picture the triangles
// give; what cannot be kept (a pixel covered twice, a quad the stamps draw) is drawn as usual.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "patterned_screen.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/texel_runs.h"
#include "platform/ui/image.h"

namespace platform {
namespace {

// Draw paints one list of textured triangles on a fresh headless screen, either directly or
// through DrawTextured with a TexelRuns, and hands back the picture and whether runs were built.
// The main test compares both ways for partly filled rings and also checks which shapes may be
// kept at all. As runs need two like draws before they exist, that path draws twice, repaints the
// background and draws again. The last test calls Build and Draw directly on a blue-first buffer.
constexpr int kW = 91, kH = 77;

// A ring with a soft rim and a clear middle, as the charge ring's texture is.
TextureId RingTexture(Graphics& g) {
  const int n = 24;
  std::vector<uint8_t> px(std::size_t(n * n) * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measured from the texel's centre to the middle of the texture, hence the half added to x
      // and y.
      const float d = std::hypot(float(x) + 0.5f - n / 2.0f, float(y) + 0.5f - n / 2.0f);
      uint8_t* p = &px[std::size_t(y * n + x) * 4];
      p[0] = uint8_t(200 + x), p[1] = uint8_t(40 + y * 5), p[2] = 90;
      // Alpha climbs inwards from the rim: 60 at distance 11, and the full 255 from about 9.4. The
      // inner edge at 7 has no ramp and goes straight to clear.
      p[3] = d > 11.5f || d < 7.0f ? 0 : uint8_t(std::min(255.0f, (11.5f - d) * 120.0f));
    }
  return g.CreateTexture(n, n, px.data());
}

// The mesh is built about the origin, so at becomes the ring's centre and scale 1 makes it 40
// pixels wide. Negating y turns the mesh upside down on its way to the screen.
std::vector<Vertex> Radial(float amount, int origin, glm::vec2 at, float scale, Color c) {
  ui::Image img;
  img.type = ui::Image::Type::Filled;
  img.fillMethod = ui::Image::FillMethod::Radial360;
  img.fillOrigin = origin;
  img.fillAmount = amount;
  std::vector<Vertex> v;
  for (const ui::UIVertex& u : img.BuildMesh({-20, -20, 40, 40}, {24, 24}))
    v.push_back({at + scale * glm::vec2(u.pos.x, -u.pos.y), c, u.uv});
  return v;
}

// kept stays false when the triangles are drawn directly.
struct Drawn {
  Image picture;
  bool kept = false;
};

Drawn Draw(const std::vector<Vertex>& tris, BlendMode blend, std::optional<RectI> clip,
           bool viaRuns) {
  auto backend = CreateHeadlessBackend(kW, kH);
  Graphics& g = backend->graphics();
  const TextureId tex = RingTexture(g);
  g.SetClip(clip);
  Drawn d;
  if (viaRuns) {
    TexelRuns runs;
    // The first draw shows the shape, and the second, being the same, lets the runs be built if
    // the shape allows it.
    for (int i = 0; i < 2; ++i) g.DrawTextured(runs, tex, tris.data(), int(tris.size()), blend);
    // Only reported here, not asserted, since some cases are expected to be refused.
    d.kept = runs.built();
    // Clears away the two earlier draws, which would otherwise show through the blended third one.
    PaintPatternedScreen(g, true);
    g.DrawTextured(runs, tex, tris.data(), int(tris.size()), blend);
  } else {
    PaintPatternedScreen(g, true);
    g.DrawGeometry(tex, tris.data(), int(tris.size()), nullptr, 0, blend);
  }
  d.picture = g.ReadPixels();
  return d;
}

TEST(TexelRuns, KeptTexelsDrawTheTrianglesPixels) {
  const Color tint{1, 0.7f, 0.4f, 0.8f}, white = Color::White();
  // The two fills share pixels, and each such pixel needs two texels blended in turn, which one
  // kept texel cannot stand for.
  std::vector<Vertex> overlap = Radial(0.9f, 2, {45.3f, 38.6f}, 1.0f, tint);
  const std::vector<Vertex> more = Radial(0.45f, 0, {50.1f, 40.2f}, 0.8f, tint);
  overlap.insert(overlap.end(), more.begin(), more.end());
  struct Case {
    std::string what;
    std::vector<Vertex> tris;
    BlendMode blend;
    std::optional<RectI> clip;
    bool kept;  // drawn from its runs (else it must be left to the usual path)
  };
  const Case cases[] = {
      {"a ring two fifths full, tinted",
       Radial(0.4f, 2, {45.3f, 38.6f}, 1.0f, tint),
       BlendMode::Alpha,
       {},
       true},
      {"nearly full, untinted",
       Radial(0.97f, 1, {44.8f, 39.1f}, 1.3f, white),
       BlendMode::Alpha,
       {},
       true},
      {"an eighth, added",
       Radial(0.12f, 3, {40.2f, 35.7f}, 1.6f, tint),
       BlendMode::Additive,
       {},
       true},
      {"clipped", Radial(0.8f, 2, {45.3f, 38.6f}, 1.5f, tint), BlendMode::Alpha,
       RectI{30, 20, 31, 23}, true},
      {"over the edges", Radial(0.7f, 0, {12.4f, 70.3f}, 1.9f, tint), BlendMode::Alpha, {}, true},
      {"two fills over each other", overlap, BlendMode::Alpha, {}, false},
      {"a quarter: one quad, for the stamps",
       Radial(0.25f, 2, {45.3f, 38.6f}, 1.0f, tint),
       BlendMode::Alpha,
       {},
       false},
  };
  for (const Case& c : cases) {
    const Drawn want = Draw(c.tris, c.blend, c.clip, false);
    const Drawn got = Draw(c.tris, c.blend, c.clip, true);
    // Equal pictures alone do not tell which path drew them, as a refused shape still comes out
    // right through the usual one. This pins the path, and the pixels are compared in either case.
    EXPECT_EQ(got.kept, c.kept) << c.what;
    int off = 0, fx = -1, fy = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (std::memcmp(got.picture.At(x, y), want.picture.At(x, y), 4) != 0 && off++ == 0)
          fx = x, fy = y;
    EXPECT_EQ(off, 0) << c.what << ": first at " << fx << "," << fy;
  }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A software window's surface keeps blue first: kept texels are kept in its byte order.
TEST(TexelRuns, BlueFirstScreensGetTheirOwnBytes) {
  const int w = 48, h = 40;
  std::vector<uint8_t> tex(16 * 16 * 4);
  // Every fifth texel is clear, which cuts a row into stretches of at most four shown texels. As
  // 16 is one more than a multiple of 5, the clear ones move over by a column from row to row.
  for (int i = 0; i < 16 * 16; ++i)
    tex[std::size_t(i) * 4] = uint8_t(i), tex[std::size_t(i) * 4 + 1] = 90,
                         tex[std::size_t(i) * 4 + 2] = 250,
                         tex[std::size_t(i) * 4 + 3] = uint8_t(i % 5 ? 200 : 0);
  RectVertex tris[9];
  const glm::vec2 c(23.6f, 19.3f);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) {
      // The corners lie at 0, 2, 4 and 6 radians, so the three triangles meet along their edges
      // but never overlap, and a wedge of about 0.28 radians stays open. An overlap would keep
      // Build from succeeding.
      const float a = 2.0f * float(k + (j == 2 ? 1 : 0));
      const glm::vec2 p = j == 0 ? c : c + 17.0f * glm::vec2(std::cos(a), std::sin(a));
      tris[k * 3 + j] = RectVertex{
          p,
          {250, 180, 60, 230},
          {j == 0 ? 0.5f : 0.5f + 0.5f * std::cos(a), j == 0 ? 0.5f : 0.5f + 0.5f * std::sin(a)}};
    }
  // Both buffers start from the same bytes, so any difference at the end comes from the drawing.
  std::vector<uint8_t> want(std::size_t(w * h) * 4, 77), got = want, scratch;
  SoftRaster direct, kept;
  direct.SetTarget(want.data(), w, h, w * 4, true);
  kept.SetTarget(got.data(), w, h, w * 4, true);
  direct.TextureTriangles(tris, 9, tex.data(), 16, 16, BlendMode::Alpha);
  TexelRuns runs;
  // Build is told the byte order, unlike a plain shape's runs, because it stores texels and not
  // just covered pixels. It returns false for triangles it cannot keep, and then there would be
  // nothing to draw.
  ASSERT_TRUE(runs.Build(tris, 9, {7, 0, tex.data(), 16, 16}, {w, h}, true, scratch));
  // Neither vertices, texture nor tint are passed again; Draw works from what Build took in, and
  // the target comes from the raster.
  runs.Draw(kept, BlendMode::Alpha);
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace platform
