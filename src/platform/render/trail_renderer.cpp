/*
 * Keeps a queue of timed positions, oldest at the front, and draws it as a strip from head to
 * tail. LateUpdate drops points that have outlived the trail's time and adds one when the object
 * has moved far enough; Draw maps the rest to pixels, with width and colour set by age. The
 * drawing buffers are members, refilled on each draw.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
  // Expiry has already run, so a trail that stops emitting still shrinks away.
  if (!emitting) return;
  const glm::vec3 p = transform().position();
  if (points_.empty() || glm::distance(points_.back().pos, p) >= minVertexDistance)
    points_.push_back({p, now});
}

bool TrailRenderer::OffTarget(const RenderContext& ctx) const {
  const std::optional<RectI> area = ctx.graphics ? ctx.graphics->DrawArea() : std::nullopt;
  if (!area) return false;
  // Needs at least one point; Draw returns on an empty trail before calling this.
  glm::vec2 lo(points_.front().pos), hi = lo;
  for (const Point& p : points_)
    lo = glm::min(lo, glm::vec2(p.pos)), hi = glm::max(hi, glm::vec2(p.pos));
  // Draw starts the strip at the live position, which can lie beyond the stored points, so the box
  // must hold it too.
  if (emitting) {
    const glm::vec2 head(transform().position());
    lo = glm::min(lo, head), hi = glm::max(hi, head);
  }
  // The points' box on the screen holds the box of its corners there (the map is affine);
  // widened by the widest mitred half-width, as the strip's own test is.
  glm::vec2 plo = ctx.ToPixel(glm::vec3(lo, 0)), phi = plo;
  for (const glm::vec2 corner : {glm::vec2(hi.x, lo.y), glm::vec2(lo.x, hi.y), hi}) {
    const glm::vec2 q = ctx.ToPixel(glm::vec3(corner, 0));
    plo = glm::min(plo, q), phi = glm::max(phi, q);
  }
  const float wide = std::max(std::abs(startWidth), std::abs(endWidth)) * std::abs(widthMultiplier);
  // A width of 1 at 70 pixels per unit gives 35 / 0.35 + 2 = 102 pixels.
  const float reach = wide * 0.5f * std::abs(ctx.pixelsPerUnit) / 0.35f + 2.0f;
  return phi.x + reach < float(area->x) || plo.x - reach > float(area->x + area->w) ||
         phi.y + reach < float(area->y) || plo.y - reach > float(area->y + area->h);
}

void TrailRenderer::Draw(RenderContext& ctx) {
  if (points_.empty()) return;
  if (OffTarget(ctx)) return;  // before a point is mapped or coloured
  const double now = engine().time().time;
  std::vector<glm::vec2>& pts = drawPoints_;
  std::vector<float>& widths = widths_;
  std::vector<Color>& colors = colors_;
  pts.clear();
  widths.clear();
  colors.clear();
  const Color tint = Tint();
  // With time = 2, a point born 0.5 seconds ago gets t = 0.25, and a width running from 1 to 0 is
  // 0.75 there.
  auto add = [&](const glm::vec3& pos, double born) {
    // t = 0 at the head (newest), 1 at the tail.
    const float t = time > 0 ? float(std::min(1.0, (now - born) / time)) : 1.0f;
    pts.push_back(ctx.ToPixel(pos));
    widths.push_back((startWidth + (endWidth - startWidth) * t) * widthMultiplier);
    colors.push_back(
        (useGradient ? colorGradient.Evaluate(t) : Color::Lerp(startColor, endColor, t)) * tint);
  };
  // The live position keeps the strip attached to the object between stored points; the queue is
  // then walked backwards, newest first.
  if (emitting) add(transform().position(), now);
  for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->pos, it->born);
  DrawStrip(ctx, pts, widths, colors, false, 0, material.blend, scratch_);
}

}  // namespace platform
