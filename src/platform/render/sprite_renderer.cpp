#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The four world corners of a sprite quad: bottom-left, bottom-right, top-right, top-left.
void Corners(const Transform& t, glm::vec2 size, glm::vec2 pivot, glm::vec3 out[4]) {
  // The pivot lands on the transform's origin: size 2 by 1 with pivot 0.5, 0.5 spans -1..1 and
  // -0.5..0.5.
  const glm::vec2 lo = -pivot * size;
  const glm::vec2 hi = lo + size;
  const glm::vec3 local[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
  const glm::mat4 m = t.localToWorld();
  for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(local[i], 1.0f));
}

glm::vec2 SpriteSize(Graphics* g, TextureId tex, const Sprite& s, glm::vec2 override) {
  if (override.x > 0 && override.y > 0) return override;
  if (!g || !tex) return {1, 1};
  const glm::ivec2 px = g->TextureSize(tex);
  // 200 pixels at 100 per unit make 2 world units; values below 1 count as 1, which also rules out
  // dividing by zero.
  return glm::vec2(px) / std::max(1.0f, s.pixelsPerUnit);
}
}  // namespace

// False when the sprite lands wholly off the target. Worked out from its parent's world map
// (shared by its siblings and kept) and its own local values, before its own world map and
// corners: a long level has thousands of sprites and the screen shows a few dozen.
static bool SpriteMayShow(const RenderContext& ctx, const Transform& t, glm::vec2 size,
                          glm::vec2 pivot) {
  const glm::vec2 lo = -pivot * size, hi = lo + size;
  // The farthest corner from the sprite's origin, scaled by its largest local scale; a turn
  // keeps lengths, and the parent's map stretches them at most by its largest stretch in the
  // plane plus what its z column adds.
  const float reach =
      std::sqrt(std::max(lo.x * lo.x, hi.x * hi.x) + std::max(lo.y * lo.y, hi.y * hi.y)) *
      std::max(
          {std::abs(t.localScale().x), std::abs(t.localScale().y), std::abs(t.localScale().z)});
  glm::vec3 centre = t.localPosition();
  float stretch = 1.0f;
  if (const Transform* p = t.parent()) {
    const glm::mat4& m = p->localToWorld();
    centre = glm::vec3(m * glm::vec4(centre, 1.0f));
    stretch = Stretch(m[0][0], m[0][1], m[1][0], m[1][1]) + std::hypot(m[2][0], m[2][1]);
  }
  return ctx.MayShow(centre, reach * stretch);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  const TextureId tex = Resolve(ctx, sprite);
  if (!tex) return;
  resolvedSize_ = SpriteSize(ctx.graphics, tex, sprite, size);
  const Color base = color * Tint();
  if (base.a <= 0) return;
  if (!SpriteMayShow(ctx, transform(), resolvedSize_, sprite.pivot)) return;
  glm::vec3 w[4];
  Corners(transform(), resolvedSize_, sprite.pivot, w);
  float u0 = flipX ? 1.0f : 0.0f, u1 = flipX ? 0.0f : 1.0f;
  float v0 = flipY ? 0.0f : 1.0f, v1 = flipY ? 1.0f : 0.0f;  // v grows downwards in the texture
  const glm::vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  Vertex v[4];
  for (int i = 0; i < 4; ++i)
    v[i] = {ctx.ToPixel(w[i]), base * cornerColors[static_cast<std::size_t>(i)], uv[i]};
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  const glm::vec2 edges[2] = {glm::vec2(w[1] - w[0]), glm::vec2(w[3] - w[0])};
  const bool moving = edges[0] != lastEdges_[0] || edges[1] != lastEdges_[1];
  lastEdges_[0] = edges[0], lastEdges_[1] = edges[1];
  ctx.graphics->SetChanging(moving);
  ctx.graphics->DrawGeometry(tex, v, 4, idx, 6, material.blend);
  ctx.graphics->SetChanging(false);
}

// Until the first draw with a texture this uses a size of 1 by 1.
void SpriteRenderer::WorldBounds(glm::vec2& min, glm::vec2& max) const {
  glm::vec3 w[4];
  Corners(transform(), resolvedSize_, sprite.pivot, w);
  min = max = glm::vec2(w[0]);
  for (auto& p : w) {
    min = glm::min(min, glm::vec2(p));
    max = glm::max(max, glm::vec2(p));
  }
}

bool SpriteMask::ScreenRect(const RenderContext& ctx, RectI& out) const {
  glm::vec2 sz = size;
  if ((sz.x <= 0 || sz.y <= 0) && ctx.graphics && sprite.texture)
    sz =
        glm::vec2(ctx.graphics->TextureSize(sprite.texture)) / std::max(1.0f, sprite.pixelsPerUnit);
  if (sz.x <= 0 || sz.y <= 0) sz = resolvedSize;
  glm::vec3 w[4];
  Corners(transform(), sz, sprite.pivot, w);
  glm::vec2 lo = ctx.ToPixel(w[0]), hi = lo;
  for (auto& p : w) {
    lo = glm::min(lo, ctx.ToPixel(p));
    hi = glm::max(hi, ctx.ToPixel(p));
  }
  out = {int(lo.x), int(lo.y), int(hi.x - lo.x + 1), int(hi.y - lo.y + 1)};
  return out.w > 0 && out.h > 0;
}

}  // namespace platform
