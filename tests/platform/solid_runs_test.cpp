// A shape drawn from its kept pixel runs must give the very picture its triangles give, on any
// background, through any clip, at any blend, however its triangles overlap.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "patterned_screen.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/solid_runs.h"
#include "ui/rounded_image.h"

namespace platform {
namespace {

// The same vertices are painted on two equal headless screens, once as plain triangles through
// DrawGeometry and once through DrawSolid with a SolidRuns, and the two pictures are compared byte
// for byte. DrawSolid keeps its state in the SolidRuns it is given and builds runs when the same
// shape comes a second time, so the runs' side draws twice, repaints the background and draws once
// more. Another test watches built() while a shape moves, stops and changes colour. The last goes
// below Graphics, calling Build and Draw on raw bytes beside SoftRaster.
constexpr int kW = 97, kH = 83;

// Makes n separate triangles about c, three vertices each, so 7 sides give 21. The end angle of
// one slice and the start of the next come from the same formula, so neighbours share an edge
// without a gap or an overlap.
std::vector<Vertex> Fan(glm::vec2 c, float r, int n, Color col, float turn = 0) {
  std::vector<Vertex> v;
  for (int i = 0; i < n; ++i) {
    const float a0 = turn + 6.2831853f * float(i) / float(n),
                a1 = turn + 6.2831853f * float(i + 1) / float(n);
    v.push_back({c, col, {}});
    v.push_back({c + r * glm::vec2(std::cos(a0), std::sin(a0)), col, {}});
    v.push_back({c + r * glm::vec2(std::cos(a1), std::sin(a1)), col, {}});
  }
  return v;
}

// Turns each mesh point about the origin, then scales it, then moves it to at. The rects passed in
// are centred on the origin, so at is where the shape's middle lands.
std::vector<Vertex> Mesh(const RoundedImage& img, platform::ui::Rect rect, glm::vec2 at,
                         float scale, float angle, Color col) {
  std::vector<Vertex> v;
  const float c = std::cos(angle), s = std::sin(angle);
  for (const auto& u : img.BuildMesh(rect))
    v.push_back(
        {at + scale * glm::vec2(c * u.pos.x - s * u.pos.y, s * u.pos.x + c * u.pos.y), col, {}});
  return v;
}

TEST(SolidRuns, KeptRunsDrawTheTrianglesPixels) {
  RoundedImage pill, ring;
  pill.radius = 13;
  ring.radius = 9;
  ring.outline = 2.5f;
  const Color half{0.9f, 0.4f, 0.1f, 0.55f}, solid{0.2f, 0.8f, 0.5f, 1}, faint{1, 1, 1, 0.07f};
  // Where both fans cover a pixel at alpha 0.55, the background keeps 0.45 * 0.45, about 0.2, of
  // itself. Runs that counted such a pixel once would leave 0.45.
  std::vector<Vertex> overlap = Fan({40.3f, 41.7f}, 20.2f, 7, half);
  const std::vector<Vertex> again = Fan({48.1f, 44.2f}, 14.6f, 5, half);
  overlap.insert(overlap.end(), again.begin(), again.end());  // pixels under both blend twice
  struct Case {
    std::string what;
    std::vector<Vertex> tris;
    BlendMode blend;
    std::optional<RectI> clip;
  };
  const Case cases[] = {
      {"a blended pill",
       Mesh(pill, {-30, -13, 60, 26}, {48.4f, 40.6f}, 1.0f, 0, half),
       BlendMode::Alpha,
       {}},
      {"an opaque pill, scaled",
       Mesh(pill, {-30, -13, 60, 26}, {45, 38}, 1.37f, 0, solid),
       BlendMode::Alpha,
       {}},
      {"a thin ring, turned",
       Mesh(ring, {-25, -18, 50, 36}, {47.5f, 42.25f}, 1.1f, 0.4f, half),
       BlendMode::Alpha,
       {}},
      {"an added disc", Fan({30.6f, 50.1f}, 18.3f, 24, faint), BlendMode::Additive, {}},
      {"fans over each other", overlap, BlendMode::Alpha, {}},
      {"clipped", Mesh(pill, {-30, -13, 60, 26}, {48.4f, 40.6f}, 1.2f, 0.2f, half),
       BlendMode::Alpha, RectI{20, 30, 41, 17}},
      {"over every edge",
       Mesh(pill, {-30, -13, 60, 26}, {50.3f, 41.2f}, 2.2f, 0.1f, half),
       BlendMode::Alpha,
       {}},
      {"above the top",
       Mesh(ring, {-25, -18, 50, 36}, {60.2f, 3.7f}, 1.3f, 0, half),
       BlendMode::Alpha,
       {}},
      {"below the bottom", Fan({20.4f, 80.6f}, 9.8f, 9, half), BlendMode::Alpha, {}},
  };
  for (const Case& c : cases) {
    auto plain = CreateHeadlessBackend(kW, kH);
    Graphics& pg = plain->graphics();
    PaintPatternedScreen(pg, false);
    pg.SetClip(c.clip);
    // With no indices the vertices are taken three at a time, in the order they were made.
    pg.DrawGeometry(0, c.tris.data(), int(c.tris.size()), nullptr, 0, c.blend);
    const Image want = pg.ReadPixels();

    auto kept = CreateHeadlessBackend(kW, kH);
    Graphics& kg = kept->graphics();
    SolidRuns runs;
    kg.SetClip(c.clip);
    // Twice to stand still, then drawn from its runs over a fresh background.
    for (int i = 0; i < 2; ++i) kg.DrawSolid(runs, c.tris.data(), int(c.tris.size()), c.blend);
    // Without this check a draw that fell back to the triangles would match as well, and the
    // comparison would prove nothing about runs.
    ASSERT_TRUE(runs.built()) << c.what;
    // Wipes out the two draws that built the runs; left in place, their blended colour would lie
    // under the third.
    PaintPatternedScreen(kg, false);
    kg.DrawSolid(runs, c.tris.data(), int(c.tris.size()), c.blend);
    const Image got = kg.ReadPixels();
    // The count goes up only at a pixel that differs, so the position kept is that of the first
    // one, row by row.
    int off = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (std::memcmp(got.At(x, y), want.At(x, y), 4) != 0 && off++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(off, 0) << c.what << ": first at " << firstX << "," << firstY;
  }
}

// A shape that moves is drawn from its triangles and keeps no runs; once it stops, it does.
TEST(SolidRuns, RunsAreMadeOnlyForAShapeStandingStill) {
  auto backend = CreateHeadlessBackend(kW, kH);
  Graphics& g = backend->graphics();
  SolidRuns runs;
  std::vector<Vertex> tris = Fan({40, 40}, 20, 9, Color{1, 0, 0, 0.5f});
  // The first draw has nothing before it to match, and each later one is a quarter pixel further
  // on, so no two in a row are alike.
  for (int i = 0; i < 4; ++i) {
    for (Vertex& v : tris) v.pos.x += 0.25f;
    g.DrawSolid(runs, tris.data(), int(tris.size()), BlendMode::Alpha);
    EXPECT_FALSE(runs.built()) << "frame " << i;
  }
  // These are the very vertices of the loop's last draw, which makes this the second draw of a
  // still shape.
  g.DrawSolid(runs, tris.data(), int(tris.size()), BlendMode::Alpha);
  EXPECT_TRUE(runs.built());
  // A new colour is the same shape: its runs still hold.
  for (Vertex& v : tris) v.color = Color{0, 1, 0, 0.3f};
  g.DrawSolid(runs, tris.data(), int(tris.size()), BlendMode::Alpha);
  EXPECT_TRUE(runs.built());
  // Vertices of two colours are left to the triangles.
  tris[0].color = Color{0, 0, 1, 1};
  // Runs are drawn with one colour for the whole shape, so a single differing vertex is enough to
  // rule them out.
  g.DrawSolid(runs, tris.data(), int(tris.size()), BlendMode::Alpha);
  EXPECT_FALSE(runs.built());
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A software window's surface keeps blue first: runs blended straight into it land in its
// own bytes, as the span drawer's would.
TEST(SolidRuns, BlueFirstScreensGetTheirOwnBytes) {
  const int w = 53, h = 41;
  std::vector<Vertex> fan = Fan({26.3f, 20.6f}, 17.2f, 11, Color{0.9f, 0.35f, 0.1f, 0.6f});
  std::vector<RectVertex> tris;
  // The bytes are the fan's colour times 255, rounded: 0.9 gives 229.5 and so 230, 0.35 gives 89.
  // They stay in red, green, blue, alpha order although the target is blue first.
  for (const Vertex& v : fan) tris.push_back(RectVertex{v.pos, {230, 89, 26, 153}, {}});
  for (const uint8_t alpha : {uint8_t(153), uint8_t(255)}) {
    for (RectVertex& t : tris) t.rgba[3] = alpha;
    std::vector<uint8_t> want(std::size_t(w * h) * 4), scratch;
    // The byte pattern repeats every 251 bytes while a row takes 212, so neighbouring rows differ
    // and a run put on the wrong row would show.
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = uint8_t(i * 7 % 251);
    // Must be copied before the direct drawing, which writes into want.
    std::vector<uint8_t> got = want;
    SoftRaster direct;
    direct.SetTarget(want.data(), w, h, w * 4, true);
    const BlendMode blend = alpha == 255 ? BlendMode::None : BlendMode::Alpha;
    for (std::size_t k = 0; k + 2 < tris.size(); k += 3) direct.FillTriangles(&tris[k], 3, blend);
    SolidRuns runs;
    // Build is told neither the byte order nor the blend; both come in with Draw, together with
    // the colour.
    runs.Build(tris.data(), int(tris.size()), {w, h}, scratch);
    runs.Draw(PixelTarget{got.data(), w, h, w * 4, true}, RectI{0, 0, w, h}, tris[0].rgba, blend);
    EXPECT_EQ(got, want) << "alpha " << int(alpha);
  }
}

}  // namespace
}  // namespace platform
