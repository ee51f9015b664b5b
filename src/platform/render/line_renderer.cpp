#include "platform/render/line_renderer.h"

#include <algorithm>
#include <cmath>

namespace platform {

void LineRenderer::SetPosition(int i, const glm::vec3& p) {
  if (i >= 0 && i < positionCount()) positions_[static_cast<std::size_t>(i)] = p;
}

glm::vec3 LineRenderer::GetPosition(int i) const {
  return i >= 0 && i < positionCount() ? positions_[static_cast<std::size_t>(i)] : glm::vec3(0.0f);
}

void DrawStrip(RenderContext& ctx, const std::vector<glm::vec2>& pts, const std::vector<float>& widths,
               const std::vector<Color>& colors, bool closed, TextureId tex, BlendMode blend) {
  const std::size_t n = pts.size();
  if (n < 2 || !ctx.graphics) return;
  std::vector<Vertex> v;
  v.reserve(n * 2 + 2);
  const std::size_t count = closed ? n + 1 : n;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t i = k % n;
    const glm::vec2 p = pts[i];
    glm::vec2 dPrev{0}, dNext{0};
    if (closed || k > 0) {
      const glm::vec2 d = p - pts[(i + n - 1) % n];
      if (glm::length(d) > 1e-6f) dPrev = glm::normalize(d);
    }
    if (closed || k + 1 < n) {
      const glm::vec2 d = pts[(i + 1) % n] - p;
      if (glm::length(d) > 1e-6f) dNext = glm::normalize(d);
    }
    glm::vec2 tangent = dPrev + dNext;
    if (glm::length(tangent) < 1e-6f) tangent = glm::length(dNext) > 0 ? dNext : dPrev;
    if (glm::length(tangent) < 1e-6f) tangent = {1, 0};
    tangent = glm::normalize(tangent);
    glm::vec2 normal{-tangent.y, tangent.x};
    // Mitre: keep the stroke width across the corner, capped so sharp corners do not spike.
    const glm::vec2 ref = glm::length(dNext) > 0 ? dNext : dPrev;
    const float cosHalf = std::abs(glm::dot(normal, glm::vec2{-ref.y, ref.x}));
    const float miter = 1.0f / std::max(cosHalf, 0.35f);
    const float half = widths[i] * 0.5f * ctx.pixelsPerUnit * miter;
    const float u = count > 1 ? float(k) / float(count - 1) : 0.0f;
    v.push_back({p + normal * half, colors[i], {u, 0}});
    v.push_back({p - normal * half, colors[i], {u, 1}});
  }
  std::vector<int> idx;
  idx.reserve((count - 1) * 6);
  for (int k = 0; k + 1 < int(count); ++k) {
    const int a = 2 * k;
    idx.insert(idx.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  ctx.graphics->DrawGeometry(tex, v.data(), int(v.size()), idx.data(), int(idx.size()), blend);
}

void LineRenderer::Draw(RenderContext& ctx) {
  const std::size_t n = positions_.size();
  if (n < 2) return;
  std::vector<glm::vec2> pts(n);
  std::vector<float> widths(n);
  std::vector<Color> colors(n);
  const glm::mat4 m = transform().localToWorld();
  const Color tint = Tint();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec3 w = useWorldSpace ? positions_[i] : glm::vec3(m * glm::vec4(positions_[i], 1.0f));
    pts[i] = ctx.ToPixel(w);
    const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
    widths[i] = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
    colors[i] = (useGradient ? colorGradient.Evaluate(t) : Color::Lerp(startColor, endColor, t)) * tint;
  }
  DrawStrip(ctx, pts, widths, colors, loop, Resolve(ctx, texture), material.blend);
}

}  // namespace platform
