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
  // Angles pair with the centres above by index. Each corner yields segments + 1 points, so 8
  // segments give 36 points in all.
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
  // Enough segments that a large round shape shows no facets (its edge strays under a third of
  // a unit from the true arc); small ones keep their authored count.
  int seg = std::max(1, cornerSegments);
  if (rad > 1.0f) {
    const float step = 2.0f * std::acos(std::max(0.0f, 1.0f - 0.35f / rad));
    if (step > 0) seg = std::max(seg, static_cast<int>(std::ceil(1.5707963f / step)));
  }
  seg = std::min(seg, 64);
  const std::vector<glm::vec2> outer = Outline(r, rad, seg);
  const std::size_t n = outer.size();
  if (outline <= 0.0f) {
    // Three rects and four corner fans: software rasterisers scan each triangle's bounding box,
    // so long thin triangles from the centre would cost the panel's area many times over.
    auto quad = [&](glm::vec2 a, glm::vec2 b) {
      tris.insert(tris.end(),
                  {{a, {}}, {{b.x, a.y}, {}}, {b, {}}, {a, {}}, {b, {}}, {{a.x, b.y}, {}}});
    };
    quad({r.x + rad, r.y}, {r.x + r.width - rad, r.y + r.height});
    quad({r.x, r.y + rad}, {r.x + rad, r.y + r.height - rad});
    quad({r.x + r.width - rad, r.y + rad}, {r.x + r.width, r.y + r.height - rad});
    const glm::vec2 centres[4] = {{r.x + r.width - rad, r.y + rad},
                                  {r.x + r.width - rad, r.y + r.height - rad},
                                  {r.x + rad, r.y + r.height - rad},
                                  {r.x + rad, r.y + rad}};
    const std::size_t perCorner = std::size_t(seg) + 1;
    for (std::size_t c = 0; c < 4 && rad > 0; ++c)
      for (std::size_t i = 0; i + 1 < perCorner; ++i)
        tris.insert(
            tris.end(),
            {{centres[c], {}}, {outer[c * perCorner + i], {}}, {outer[c * perCorner + i + 1], {}}});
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
  const MeshKey key{rt->rect(), radius, outline, cornerSegments};
  if (!(key == meshKey_)) {
    mesh_ = BuildMesh(key.rect);
    meshKey_ = key;
  }
  if (!ScreenTriangles(ctx, mesh_, finalColor(), screen_)) return;
  ctx.graphics->DrawSolid(runs_, screen_.data(), static_cast<int>(screen_.size()),
                          platform::BlendMode::Alpha);
}

bool RoundedImage::HitTest(glm::vec2 p) const {
  auto* rt = rectTransform();
  if (!rt) return false;
  const Rect r = rt->rect();
  const float rad = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
  // Distance from the rect shrunk by the radius.
  const glm::vec2 c = r.center(), half = r.size() * 0.5f - glm::vec2(rad);
  // Zero inside the shrunk rect. For 100 by 40 and radius 10, half is (40,10): an offset of
  // (46,18) gives (6,8), exactly 10 away and a hit, while (48,18) gives (8,8) and misses.
  const glm::vec2 d = glm::max(glm::abs(p - c) - half, glm::vec2(0.0f));
  return glm::dot(d, d) <= rad * rad;
}
