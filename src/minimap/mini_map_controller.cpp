#include "minimap/mini_map_controller.h"

#include <algorithm>

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "levelplay/player_movement.h"
#include "levelplay/progress_control.h"
#include "minimap/mini_map_view.h"

platform::Ref<MiniMapController> MiniMapController::instance;

void MiniMapController::Awake() { instance = this; }

void MiniMapController::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MiniMapController::Start() { TakeCurve(); }

void MiniMapController::TakeCurve() {
  Curve = Player ? Player->GetCurve() : nullptr;
  Anchors.clear();
  if (!Curve) return;
  for (BezierPoint* p : Curve->points())
    if (p) Anchors.push_back(p->position());
}

void MiniMapController::FixedUpdate() {
  if (Counter != FrameCounter) {
    ++Counter;
    return;
  }
  // The level may be built after this component started (a replayed scene builds it late).
  if (!Curve && Player) TakeCurve();
  if (Player && Player->enabled() && Curve && Progress) {
    const float way = Progress->GetProgressWayInPercent();
    const glm::vec3 q = Curve->GetPointAt(way, Player->GetStartPoint(), Player->GetDirection());
    if (MapPoints.empty() || MapPoints.back() != q) Record(q, way);
  }
  Counter = 0;
}

void MiniMapController::Record(const glm::vec3& q, float way) {
  MapPoints.push_back(q);
  Segment.push_back(q);
  if (!MapTrail) return;
  if (way == 1.0f) {
    MapTrail->SetPositions(Anchors);
    MapTrail->loop = true;
  } else if (MapTrail->loop ||
             MapTrail->positionCount() + 1 != static_cast<int>(MapPoints.size())) {
    MapTrail->loop = false;
    MapTrail->SetPositions(MapPoints);
  } else {
    // The trail is the recorded list: one appended point, not a copy of all of them.
    MapTrail->SetPositionCount(static_cast<int>(MapPoints.size()));
    MapTrail->SetPosition(static_cast<int>(MapPoints.size()) - 1, q);
  }
  MiniMapView::MarkDirty(services());
}

void MiniMapController::ClearSegment() {
  if (MiniMapController* m = instance.get()) m->Segment.clear();
}

void MiniMapController::Undo() {
  if (MiniMapController* m = instance.get()) m->UndoHere();
}

void MiniMapController::UndoHere() {
  // Once per respawn: a plain search per point is cheap next to a run's few hundred points.
  for (const glm::vec3& p : Segment) {
    auto it = std::find(MapPoints.begin(), MapPoints.end(), p);
    if (it != MapPoints.end()) MapPoints.erase(it);
  }
  if (Segment.size() > 1 && Progress)
    Progress->DecrementProgress(glm::distance(Segment.front(), Segment.back()));
  if (MapTrail) {
    MapTrail->loop = false;
    MapTrail->SetPositions(MapPoints);
  }
  MiniMapView::MarkDirty(services());
}
