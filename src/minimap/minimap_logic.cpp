#include "minimap/minimap_logic.h"

#include <cmath>

#include "minimap/mini_map_view.h"
#include "platform/render/trail_renderer.h"

platform::Ref<MinimapLogic> MinimapLogic::instance;

namespace {

// The crossing point joins the trail's own record of the dot's path.
bool AddToTrail(platform::TrailRenderer& trail, const glm::vec3& p) {
  trail.AddPosition(p);
  return true;
}

}  // namespace

void MinimapLogic::Awake() { instance = this; }

void MinimapLogic::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

// A fading trail keeps changing after the dot stops, until its last point is gone.
void MinimapLogic::LateUpdate() {
  if (MapTrail && MapTrail->isActiveAndEnabled() && MapTrail->positionCount() > 0)
    MiniMapView::MarkDirty(services());
}

std::optional<glm::vec2> MinimapLogic::isCrossLine(glm::vec2 line1Start, glm::vec2 line1End,
                                                   glm::vec2 line2Start, glm::vec2 line2End) {
  const float k1 = (line1End.y - line1Start.y) / (line1End.x - line1Start.x);
  const float k2 = (line2End.y - line2Start.y) / (line2End.x - line2Start.x);
  const float b1 = line1Start.y - k1 * line1Start.x;
  const float b2 = line2Start.y - k2 * line2Start.x;
  if (k2 - k1 == 0) return std::nullopt;
  return glm::vec2((b1 - b2) / (k2 - k1), (k2 * b1 - k1 * b2) / (k2 - k1));
}

void MinimapLogic::AddPointToTrail(glm::vec2 line1Start, glm::vec2 line1End, glm::vec2 line2Start,
                                   glm::vec2 line2End) {
  MinimapLogic* m = instance.get();
  if (!m || !m->MapTrail) return;
  platform::Transform& t = m->MapTrail->transform();
  const glm::vec3 at(line1Start.x, line1Start.y, 0.0f);
  if (t.position() != at) {
    t.SetPosition(at);
    MiniMapView::MarkDirty(m->services());
  }
  m->MapTrail->emitting = true;
  const std::optional<glm::vec2> x = isCrossLine(line1Start, line1End, line2Start, line2End);
  // A vertical line gives a point at infinity (or none at all): it is not drawn.
  if (!x || !std::isfinite(x->x) || !std::isfinite(x->y) || *x == glm::vec2(0.0f)) return;
  ++m->added_;
  if (AddToTrail(*m->MapTrail, glm::vec3(x->x, x->y, 0.0f))) MiniMapView::MarkDirty(m->services());
}
