#include "minimap/mini_map_controller.h"

platform::Ref<MiniMapController> MiniMapController::instance;

void MiniMapController::ClearSegment() {
  if (MiniMapController* m = instance.get()) m->Segment.clear();
}

void MiniMapController::Undo() {
  MiniMapController* m = instance.get();
  if (!m) return;
  const std::size_t keep = m->MapPoints.size() >= m->Segment.size() ? m->MapPoints.size() - m->Segment.size() : 0;
  m->MapPoints.resize(keep);
  m->Segment.clear();
}
