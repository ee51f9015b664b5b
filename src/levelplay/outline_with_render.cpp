/*
 * Feeds a curve's non-null anchor positions to every outline renderer and undoes the picture's
 * scale.
 */
#include "levelplay/outline_with_render.h"

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "platform/transform.h"

void OutlineWithRender::CreateOutlineWithBezier(BezierCurve* Bezier, float S) {
  if (!Bezier) return;
  std::vector<glm::vec3> positions;
  positions.reserve(static_cast<std::size_t>(Bezier->pointCount()));
  for (BezierPoint* p : Bezier->points())
    if (p) positions.push_back(p->position());
  for (auto* line : Lines)
    if (line) line->SetPositions(positions);
  // Zero S leaves the scale alone, avoiding a division by zero; S = 4 gives 0.25.
  if (S != 0) transform().SetLocalScale(glm::vec3(1.0f / S));
}
