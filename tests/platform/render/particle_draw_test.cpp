// Particles wholly off the target are left out before their quads are made; the pixels drawn
// must be the very ones every particle drawn gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

// Builds everything anew with the same seed, so two calls that differ only in keepAll start from
// the same particles and their images can be compared byte for byte.
Image DrawParticles(bool keepAll, bool textured, BlendMode blend) {
  auto backend = CreateHeadlessBackend(64, 48);
  Graphics& g = backend->graphics();
  g.Clear(Color{0.1f, 0.2f, 0.3f, 1});
  std::vector<uint8_t> dot(8 * 8 * 4);
  // i steps by 4, so alpha is 0 where i is a multiple of 28, which is every seventh texel, and 200
  // elsewhere.
  for (std::size_t i = 0; i < dot.size(); i += 4)
    dot[i] = 250, dot[i + 1] = 180, dot[i + 2] = 60, dot[i + 3] = uint8_t(i % 7 ? 200 : 0);
  const TextureId tex = g.CreateTexture(8, 8, dot.data());
  Engine engine;
  auto* ps = engine.CreateObject("Specks")->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->rateOverTime = 0;
  ps->shapeRadius = 1.6f;  // world units: well past the target on every side
  ps->startSizeMin = 0.05f, ps->startSizeMax = 0.4f;
  ps->startColor = Color{1, 0.8f, 0.6f, 0.7f};
  ps->material.blend = blend;
  ps->keepOffTarget = keepAll;
  if (textured) ps->texture.texture = tex;
  ps->Seed(7);
  ps->Emit(120);
  RenderContext ctx;
  ctx.graphics = &g;
  ctx.pixelsPerUnit = 24.0f;
  // glm takes the matrix column by column: x becomes 24x + 32 and y becomes 24 - 24y. The world
  // origin lands in the middle of the 64 by 48 target, and world (1, 0.5) goes to pixel (56, 12).
  ctx.worldToPixel = glm::mat3(24.0f, 0, 0, 0, -24.0f, 0, 32.0f, 24.0f, 1.0f);
  ps->Draw(ctx);
  return g.ReadPixels();
}

TEST(ParticleDraw, LeavingOutWhatIsOffTheTargetKeepsEveryPixel) {
  for (const bool textured : {false, true})
    for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
      const Image all = DrawParticles(true, textured, blend),
                  culled = DrawParticles(false, textured, blend);
      ASSERT_EQ(all.rgba.size(), culled.rgba.size());
      int differ = 0, drawn = 0;
      for (std::size_t i = 0; i < all.rgba.size(); i += 4) {
        differ += std::memcmp(&all.rgba[i], &culled.rgba[i], 4) != 0;
        // A red of 26 is the cleared background, 0.1 of 255 rounded. Without this count, two empty
        // images would match and the test would prove nothing.
        drawn += all.rgba[i] != 26;
      }
      EXPECT_GT(drawn, 200) << (textured ? "textured" : "plain");
      EXPECT_EQ(differ, 0) << (textured ? "textured" : "plain") << ", mode " << int(blend);
    }
}

// A lone particle that grows (a ring going off) is a new shape every frame: no stamp is kept
// of any of its sizes.
TEST(ParticleDraw, ALoneGrowingParticleMakesNoStamps) {
  auto backend = CreateHeadlessBackend(200, 200);
  Graphics& g = backend->graphics();
  std::vector<uint8_t> ring(64 * 64 * 4, 0);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float r = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
      if (r > 24 && r < 31)
        ring[std::size_t(y * 64 + x) * 4 + 3] = 255, ring[std::size_t(y * 64 + x) * 4] = 255;
    }
  const TextureId tex = g.CreateTexture(64, 64, ring.data());
  Engine engine;
  auto* ps = engine.CreateObject("Ring")->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSizeMin = ps->startSizeMax = 1.0f;
  ps->texture.texture = tex;
  ps->Emit(1);
  RenderContext ctx;
  ctx.graphics = &g;
  for (int frame = 0; frame < 6; ++frame) {
    // The scale runs from 80 to 110 pixels a unit in steps of 6, so a particle of fixed world size
    // has a new pixel size in each frame.
    ctx.pixelsPerUnit = 80.0f + 6.0f * float(frame);
    ctx.worldToPixel =
        glm::mat3(ctx.pixelsPerUnit, 0, 0, 0, -ctx.pixelsPerUnit, 0, 100.0f, 100.0f, 1.0f);
    g.NextFrame();
    g.Clear(Color::Black());
    ps->Draw(ctx);
  }
  EXPECT_EQ(g.stamps().Count(), 0u);
  // At the last scale, 110, the 64-texel ring is enlarged about 1.72 times. Its band of 24 to 31
  // texels then covers roughly 41 to 53 pixels from the centre, and 50 pixels up lies inside it.
  EXPECT_GT(g.ReadPixels().At(100, 100 - 50)[0], 200) << "the ring is drawn";
}

}  // namespace
}  // namespace platform
