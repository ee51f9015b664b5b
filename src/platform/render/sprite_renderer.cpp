#include "platform/render/sprite_renderer.h"

#include <algorithm>

namespace platform {

namespace {
// The four world corners of a sprite quad: bottom-left, bottom-right, top-right, top-left.
void Corners(const Transform& t, glm::vec2 size, glm::vec2 pivot, glm::vec3 out[4]) {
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
  return glm::vec2(px) / std::max(1.0f, s.pixelsPerUnit);
}
}  // namespace

void SpriteRenderer::Draw(RenderContext& ctx) {
  const TextureId tex = Resolve(ctx, sprite);
  if (!tex) return;
  resolvedSize_ = SpriteSize(ctx.graphics, tex, sprite, size);
  glm::vec3 w[4];
  Corners(transform(), resolvedSize_, sprite.pivot, w);
  const Color base = color * Tint();
  if (base.a <= 0) return;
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
