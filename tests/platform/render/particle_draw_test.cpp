// Particles wholly off the target are left out before their quads are made; the pixels drawn
// must be the very ones every particle drawn gives.
#include <gtest/gtest.h>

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

Image DrawParticles(bool keepAll, bool textured, BlendMode blend) {
  auto backend = CreateHeadlessBackend(64, 48);
  Graphics& g = backend->graphics();
  g.Clear(Color{0.1f, 0.2f, 0.3f, 1});
  std::vector<uint8_t> dot(8 * 8 * 4);
  for (std::size_t i = 0; i < dot.size(); i += 4) dot[i] = 250, dot[i + 1] = 180, dot[i + 2] = 60, dot[i + 3] = uint8_t(i % 7 ? 200 : 0);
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
  ctx.worldToPixel = glm::mat3(24.0f, 0, 0, 0, -24.0f, 0, 32.0f, 24.0f, 1.0f);
  ps->Draw(ctx);
  return g.ReadPixels();
}

TEST(ParticleDraw, LeavingOutWhatIsOffTheTargetKeepsEveryPixel) {
  for (const bool textured : {false, true})
    for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Additive}) {
      const Image all = DrawParticles(true, textured, blend), culled = DrawParticles(false, textured, blend);
      ASSERT_EQ(all.rgba.size(), culled.rgba.size());
      int differ = 0, drawn = 0;
      for (std::size_t i = 0; i < all.rgba.size(); i += 4) {
        differ += std::memcmp(&all.rgba[i], &culled.rgba[i], 4) != 0;
        drawn += all.rgba[i] != 26;
      }
      EXPECT_GT(drawn, 200) << (textured ? "textured" : "plain");
      EXPECT_EQ(differ, 0) << (textured ? "textured" : "plain") << ", mode " << int(blend);
    }
}

}  // namespace
}  // namespace platform
