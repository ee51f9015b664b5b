#include "platform/render/trail_renderer.h"

#include "platform/render/line_renderer.h"

namespace platform {

void TrailRenderer::AddPosition(const glm::vec3& position) {
  points_.push_back({position, gameObject() ? engine().time().time : 0.0});
}

void TrailRenderer::AddPositions(const std::vector<glm::vec3>& positions) {
  for (const auto& p : positions) AddPosition(p);
}

void TrailRenderer::LateUpdate() {
  const double now = engine().time().time;
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  if (!emitting) return;
  const glm::vec3 p = transform().position();
  if (points_.empty() || glm::distance(points_.back().pos, p) >= minVertexDistance) points_.push_back({p, now});
}

void TrailRenderer::Draw(RenderContext& ctx) {
  if (points_.empty()) return;
  const double now = engine().time().time;
  std::vector<glm::vec2>& pts = drawPoints_;
  std::vector<float>& widths = widths_;
  std::vector<Color>& colors = colors_;
  pts.clear();
  widths.clear();
  colors.clear();
  const Color tint = Tint();
  auto add = [&](const glm::vec3& pos, double born) {
    // t = 0 at the head (newest), 1 at the tail.
    const float t = time > 0 ? float(std::min(1.0, (now - born) / time)) : 1.0f;
    pts.push_back(ctx.ToPixel(pos));
    widths.push_back((startWidth + (endWidth - startWidth) * t) * widthMultiplier);
    colors.push_back((useGradient ? colorGradient.Evaluate(t) : Color::Lerp(startColor, endColor, t)) * tint);
  };
  if (emitting) add(transform().position(), now);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->pos, it->born);
  DrawStrip(ctx, pts, widths, colors, false, 0, material.blend, scratch_);
}

}  // namespace platform
