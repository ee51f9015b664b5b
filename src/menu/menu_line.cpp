/*
 * Draws a path as two batches of triangles, a band along the segments and textured dots on top of
 * it. Draw converts the output's top and bottom to own space and asks VisibleSegments which
 * segments to build; that is a binary search, so the positions must never fall in y.
 */
#include "menu/menu_line.h"

#include <algorithm>
#include <cmath>

#include "platform/render/procedural_textures.h"

using platform::Vertex;

void MenuLine::Awake() {
  Graphic::Awake();
  raycastTarget = false;
}

void MenuLine::SetPosition(int i, glm::vec2 p) {
  if (i >= 0 && static_cast<std::size_t>(i) < positions.size())
    positions[static_cast<std::size_t>(i)] = p;
}

std::pair<std::size_t, std::size_t> MenuLine::VisibleSegments(float yLo, float yHi) const {
  if (positions.size() < 2) return {0, 0};
  // Segment k joins positions k and k + 1; y never falls along the path.
  auto first = std::lower_bound(positions.begin(), positions.end(), yLo,
                                [](const glm::vec2& p, float y) { return p.y < y; });
  std::size_t lo = static_cast<std::size_t>(first - positions.begin());
  // One step back keeps the segment that starts below the band and ends inside it. For y values 0,
  // 100, 200, 300 and a band of 120 to 180, the result is [1, 2), the segment from 100 to 200.
  lo = lo > 0 ? lo - 1 : 0;
  auto last = std::upper_bound(positions.begin(), positions.end(), yHi,
                               [](float y, const glm::vec2& p) { return y < p.y; });
  std::size_t hi = static_cast<std::size_t>(last - positions.begin());
  // The last position starts no segment, so a band above the whole path gives an empty range.
  hi = std::min(hi, positions.size() - 1);
  return {lo, std::max(lo, hi)};
}

void MenuLine::Draw(platform::ui::DrawContext& ctx) {
  if (!ctx.graphics || positions.size() < 2) return;
  // The screen's top and bottom in own space.
  const glm::mat3 toLocal = glm::inverse(ctx.localToScreen);
  const float h = static_cast<float>(ctx.graphics->OutputSize().y);
  const float y0 = (toLocal * glm::vec3(0, 0, 1)).y, y1 = (toLocal * glm::vec3(0, h, 1)).y;
  const float margin = width + dotSize;
  // Screen y may run against own y, hence the min and max; the margin covers the line's width and
  // the dots that stick out past a segment.
  auto [lo, hi] = VisibleSegments(std::min(y0, y1) - margin, std::max(y0, y1) + margin);
  const platform::Color c = finalColor();
  std::vector<Vertex> line;
  std::vector<Vertex> dots;
  const float half = width * 0.5f;
  // Only the fraction counts: an offset of 2.25 at spacing 44 gives 11, and floor makes -0.25 wrap
  // to 33.
  const float phase = (textureOffset - std::floor(textureOffset)) * dotSpacing;
  const float d = dotSize * 0.5f;
  for (std::size_t k = lo; k < hi; ++k) {
    const glm::vec2 a = positions[k], b = positions[k + 1];
    glm::vec2 dir = b - a;
    const float len = glm::length(dir);
    // Coinciding points have no direction, and normalizing would divide by zero.
    if (len < 1e-3f) continue;
    dir /= len;
    const glm::vec2 n(-dir.y * half, dir.x * half);
    const glm::vec2 q[4] = {a + n, b + n, b - n, a - n};
    for (int i : {0, 1, 2, 0, 2, 3}) line.push_back({ctx.ToScreen(q[i]), c, {0.5f, 0.5f}});
    // The spacing must be above zero for this loop to end.
    for (float s = phase; s < len; s += dotSpacing) {
      const glm::vec2 p = a + dir * s;
      const glm::vec2 corners[4] = {p + glm::vec2(-d, d), p + glm::vec2(d, d), p + glm::vec2(d, -d),
                                    p + glm::vec2(-d, -d)};
      const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int i : {0, 1, 2, 0, 2, 3})
        dots.push_back({ctx.ToScreen(corners[i]), dotColor * c, uv[i]});
    }
  }
  if (!line.empty())
    ctx.graphics->DrawGeometry(0, line.data(), static_cast<int>(line.size()), nullptr, 0,
                               platform::BlendMode::Alpha);
  if (!dots.empty())
    ctx.graphics->DrawGeometry(platform::ProceduralTextures::Disc(*ctx.graphics), dots.data(),
                               static_cast<int>(dots.size()), nullptr, 0,
                               platform::BlendMode::Alpha);
}
