/*
 * Moves a transform along a polyline that Awake copies once from a line renderer. Each Update maps
 * Percent to a point and marks the map dirty only if the follower moves.
 */
#include "minimap/mini_map.h"

#include <algorithm>

#include "minimap/mini_map_view.h"

void MiniMap::Awake() {
  AllPoints = MapLine ? MapLine->positions() : std::vector<glm::vec3>{};
  Length = 0;
  const std::size_t n = AllPoints.size();
  for (std::size_t i = 0; i < n && n > 1; ++i)
    Length += glm::distance(AllPoints[i], AllPoints[(i + 1) % n]);
  Place(0);
}

void MiniMap::Update() { Place(Percent); }

void MiniMap::Place(float percent) {
  if (!Follower) return;
  const glm::vec3 p = PointFor(percent);
  if (Follower->localPosition() == p) return;
  Follower->SetLocalPosition(p);
  MiniMapView::MarkDirty(services());
}

glm::vec3 MiniMap::PointFor(float percent) const {
  if (AllPoints.empty()) return glm::vec3(0.0f);
  if (AllPoints.size() == 1) return AllPoints.front();
  float d = std::clamp(percent, 0.0f, 1.0f) * Length;
  // On a square of side 1, Length is 4, so a share of 0.75 already reaches the last point and
  // higher ones stay there.
  for (std::size_t i = 0; i + 1 < AllPoints.size(); ++i) {
    const float seg = glm::distance(AllPoints[i], AllPoints[i + 1]);
    // Coincident points would otherwise divide by zero.
    if (seg >= d) return seg > 0 ? glm::mix(AllPoints[i], AllPoints[i + 1], d / seg) : AllPoints[i];
    d -= seg;
  }
  return AllPoints.back();
}
