#include "minimap/map_doubler.h"

#include "minimap/mini_map_view.h"

void MapDoubler::Update() {
  if (!Original || !Local) return;
  // The closing flag goes along, so the copy of the finished (looped) line has no gap.
  const bool changed = Local->loop != Original->loop || Local->positions() != Original->positions();
  if (!changed) return;
  Local->loop = Original->loop;
  Local->SetPositions(Original->positions());
  MiniMapView::MarkDirty(services());
}
