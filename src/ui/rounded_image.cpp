#include "ui/rounded_image.h"

#include <algorithm>
#include <cmath>

using platform::ui::Rect;
using platform::ui::UIVertex;

namespace {

// The outline of a rounded rect, counter-clockwise from the right edge's bottom end.
std::vector<glm::vec2> Outline(const Rect& r, float radius, int segments) {
  std::vector<glm::vec2> pts;
  const glm::vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius}};
  const float start[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= segments; ++i) {
      const float a =
          glm::radians(start[c] + 90.0f * static_cast<float>(i) / static_cast<float>(segments));
      pts.push_back(centres[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  return pts;
}

}  // namespace

std::vector<UIVertex> RoundedImage::BuildMesh(const Rect& r) const {
  std::vector<UIVertex> tris;
  if (r.width <= 0 || r.height <= 0) return tris;
  const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  const int seg = std::max(1, cornerSegments);
  const std::vector<glm::vec2> outer = Outline(r, rad, seg);
  const std::size_t n = outer.size();
  if (outline <= 0.0f) {
    const glm::vec2 c = r.center();
    for (std::size_t i = 0; i < n; ++i)
      tris.insert(tris.end(), {{c, {}}, {outer[i], {}}, {outer[(i + 1) % n], {}}});
    return tris;
  }
  const float t = std::min(outline, std::min(r.width, r.height) * 0.5f);
  const Rect inner{r.x + t, r.y + t, r.width - 2 * t, r.height - 2 * t};
  std::vector<glm::vec2> in = Outline(inner, std::max(0.0f, rad - t), seg);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    tris.insert(
        tris.end(),
        {{outer[i], {}}, {outer[j], {}}, {in[j], {}}, {outer[i], {}}, {in[j], {}}, {in[i], {}}});
  }
  return tris;
}

void RoundedImage::Draw(platform::ui::DrawContext& ctx) {
  auto* rt = rectTransform();
  if (!rt) return;
  DrawTriangles(ctx, 0, BuildMesh(rt->rect()), finalColor());
}

bool RoundedImage::HitTest(glm::vec2 p) const {
  auto* rt = rectTransform();
  if (!rt) return false;
  const Rect r = rt->rect();
  const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // Distance from the rect shrunk by the radius.
  const glm::vec2 c = r.center(), half = r.size() * 0.5f - glm::vec2(rad);
  const glm::vec2 d = glm::max(glm::abs(p - c) - half, glm::vec2(0.0f));
  return glm::dot(d, d) <= rad * rad;
}
