// Strips leave out what lands off the target before making vertices; the pixels they do draw
// must be the very ones the whole strip gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"

namespace platform {
namespace {

// Draws the same strip twice, with `keepAll` set for the reference and without it for the version
// that may leave pieces out, then compares the two pictures byte by byte. Each case runs on the
// span drawer and again on the renderer, and is only compared within one of them. The trail test
// holds TrailRenderer against a `keepAll` strip of the same points in the same way. Each drawing
// gets a new backend cleared to the same colour, so nothing carries over from one picture to the
// next.
struct StripCase {
  const char* what;
  std::vector<glm::vec2> pts;
  float width;  // pixels
  bool gradient;
  bool closed;
  BlendMode blend;
};

Image Draw(const StripCase& c, bool keepAll, bool spans) {
  auto backend = CreateHeadlessBackend(64, 48);
  Graphics& g = backend->graphics();
  // Without screen pixels to write into, Graphics hands the drawing to the renderer; this must
  // come before the first drawing call.
  if (!spans) g.SetScreenPixels(nullptr, 0, 0, 0);
  g.Clear(Color{0.1f, 0.2f, 0.3f, 1});
  RenderContext ctx;
  ctx.graphics = &g;
  ctx.pixelsPerUnit = 1.0f;
  std::vector<float> widths(c.pts.size(), c.width);
  std::vector<Color> colors;
  for (std::size_t i = 0; i < c.pts.size(); ++i) {
    // Needs at least two points, as one would divide 0 by 0. Four points give t = 0, 1/3, 2/3 and
    // 1, so a gradient's alpha falls from 0.9 to 0.1 along the strip.
    const float t = float(i) / float(c.pts.size() - 1);
    colors.push_back(c.gradient ? Color{1, t, 0.2f, 0.9f - 0.8f * t}
                                : Color{0.9f, 0.6f, 0.3f, 0.6f});
  }
  StripScratch scratch;
  scratch.keepAll = keepAll;
  DrawStrip(ctx, c.pts, widths, colors, c.closed, 0, c.blend, scratch);
  return g.ReadPixels();
}

TEST(Strip, LeavingOutWhatIsOffTheTargetKeepsEveryPixel) {
  // The near misses matter most. In "only a mitre reaching in" the corner is at x = -8 and half
  // the width reaches just -4, but a full mitre there is 4 / (10 / 33.5), about 13.4 long, and
  // ends near x = 5.4. Leaving out by points and half width alone would lose it.
  const StripCase cases[] = {
      {"thin, crossing the left edge",
       {{-30, 10}, {-5, 12}, {20, 14}, {40, 30}},
       1.5f,
       false,
       false,
       BlendMode::Alpha},
      {"wide, out at the top and back",
       {{5, 40}, {20, -30}, {35, -40}, {50, 40}},
       9.0f,
       true,
       false,
       BlendMode::Alpha},
      {"sharp turns partly below",
       {{2, 20}, {60, 30}, {4, 45}, {58, 70}, {10, 90}},
       5.0f,
       true,
       false,
       BlendMode::Additive},
      {"a loop far bigger than the target",
       {{-100, -80}, {160, -70}, {150, 130}, {-90, 120}},
       6.0f,
       false,
       true,
       BlendMode::Alpha},
      {"short steps, fading, right edge",
       {{50, 5}, {55, 8}, {60, 11}, {64, 14}, {69, 17}, {75, 20}, {90, 24}},
       4.0f,
       true,
       false,
       BlendMode::Alpha},
      {"a sharp turn grazing the left edge",
       {{-20, 10}, {0.5f, 24}, {-20, 38}},
       2.0f,
       true,
       false,
       BlendMode::Alpha},
      {"a mitre just reaching under the bottom",
       {{10, 60}, {24, 49}, {38, 60}},
       5.0f,
       false,
       false,
       BlendMode::Additive},
      {"only a mitre reaching in",
       {{-40, 14}, {-8, 24}, {-40, 34}},
       8.0f,
       false,
       false,
       BlendMode::Alpha},
      {"wholly off the target",
       {{-40, -40}, {-10, -20}, {-30, -5}},
       4.0f,
       false,
       false,
       BlendMode::Alpha},
      {"opaque, corners out on both sides",
       {{-20, 24}, {84, 24}},
       12.0f,
       false,
       false,
       BlendMode::None},
  };
  for (const StripCase& c : cases)
    for (bool spans : {true, false}) {
      const Image whole = Draw(c, true, spans), culled = Draw(c, false, spans);
      // The loop below indexes both pictures by the first one's size, so a mismatch has to stop
      // the test here.
      ASSERT_EQ(whole.rgba.size(), culled.rgba.size());
      int differ = 0;
      // Steps by whole pixels, so one that differs in several channels counts once.
      for (std::size_t i = 0; i < whole.rgba.size(); i += 4)
        differ += std::memcmp(&whole.rgba[i], &culled.rgba[i], 4) != 0;
      EXPECT_EQ(differ, 0) << c.what << (spans ? " (spans)" : " (renderer)");
    }
}

// A trail whose points all lie off the target is left out before they are mapped; one whose
// width alone reaches in is drawn as its strip is.
TEST(Strip, ATrailOffTheTargetIsLeftOutOnlyWhenItsWidthCannotReachIn) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> points;
    float width;  // pixels
  };
  // In the first case half the width, 4, carries x = -3 to 1, inside. In the second, 50.5 - 2.5
  // only touches the edge at 48, while the mitre, about 4.3 long, reaches y = 46.2. In the last
  // nothing reaches in, so both pictures keep the clear colour.
  const Case cases[] = {
      {"points left of the target, half the width in",
       {{-3, 5, 0}, {-3.5f, 20, 0}, {-2.5f, 40, 0}},
       8.0f},
      {"points under the target, a sharp turn's mitre in",
       {{10, 70, 0}, {24, 50.5f, 0}, {38, 70, 0}},
       5.0f},
      {"far off", {{-90, -90, 0}, {-60, -70, 0}}, 6.0f},
  };
  for (const Case& c : cases) {
    Image drawn, strip;
    for (const bool asTrail : {true, false}) {
      auto backend = CreateHeadlessBackend(64, 48);
      Graphics& g = backend->graphics();
      g.Clear(Color{0.1f, 0.2f, 0.3f, 1});
      RenderContext ctx;
      ctx.graphics = &g;
      if (asTrail) {
        // The engine lives only in this block, so the trail is drawn and read back before it ends.
        Engine engine;
        auto* trail = engine.CreateObject("Trail")->AddComponent<TrailRenderer>();
        trail->emitting = false;
        trail->time = 10.0f;
        // Equal ends keep width and colour constant along the trail, which lets the strip below
        // use one value for all its points.
        trail->startWidth = trail->endWidth = c.width;
        trail->startColor = trail->endColor = Color{0.9f, 0.6f, 0.3f, 0.7f};
        trail->AddPositions(c.points);
        trail->Draw(ctx);
        drawn = g.ReadPixels();
      } else {
        std::vector<glm::vec2> pts;  // newest first, as a trail lays them
        for (auto it = c.points.rbegin(); it != c.points.rend(); ++it)
          pts.emplace_back(it->x, it->y);
        StripScratch scratch;
        // The reference leaves nothing out, so a trail wrongly skipped shows up as missing pixels.
        scratch.keepAll = true;
        DrawStrip(ctx, pts, std::vector<float>(pts.size(), c.width),
                  std::vector<Color>(pts.size(), Color{0.9f, 0.6f, 0.3f, 0.7f}), false, 0,
                  BlendMode::Alpha, scratch);
        strip = g.ReadPixels();
      }
    }
    EXPECT_EQ(drawn.rgba, strip.rgba) << c.what;
  }
}

}  // namespace
}  // namespace platform
