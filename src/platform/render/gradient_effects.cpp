#include "platform/render/gradient_effects.h"

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

void GradientSpriteEffect::Apply() {
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr) return;
  auto fade = [&](Color c) {
    c.a *= Alpha;
    return c;
  };
  sr->cornerColors = {fade(bottomLeft), fade(bottomRight), fade(topRight), fade(topLeft)};
}

void GradientSpriteEffect::OnDisable() {
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->cornerColors.fill(Color{1, 1, 1, 1});
}

void GradientBackground::Draw(RenderContext& ctx) {
  if (!ctx.graphics) return;
  const glm::vec2 out(ctx.graphics->OutputSize());
  const Color tint = Tint();
  const Color top = topColor * tint, bottom = bottomColor * tint;
  Vertex v[4] = {{{0, 0}, top, {0, 0}}, {{out.x, 0}, top, {1, 0}}, {{out.x, out.y}, bottom, {1, 1}},
                 {{0, out.y}, bottom, {0, 1}}};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  ctx.graphics->DrawGeometry(0, v, 4, idx, 6, BlendMode::Alpha);
}

}  // namespace platform
