/*
 * Copies the curve's non-null anchors once, at Start, into a closed line and marks the map dirty;
 * if the player, curve or line is missing, it does nothing.
 */
#include "minimap/mini_map_outline.h"

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "levelplay/player_movement.h"
#include "minimap/mini_map_view.h"

void MiniMapOutline::Start() {
  BezierCurve* curve = Player ? Player->GetCurve() : nullptr;
  if (!curve || !Outline) return;
  std::vector<glm::vec3> points;
  points.reserve(static_cast<std::size_t>(curve->pointCount()));
  for (BezierPoint* p : curve->points())
    if (p) points.push_back(p->position());
  Outline->SetPositions(std::move(points));
  Outline->loop = true;
  MiniMapView::MarkDirty(services());
}
