/*
 * Looks up the level's x scale at Start and hands the matching entry's sizes to whichever targets
 * are set.
 */
#include "minimap/mini_map_scaler.h"

#include "camera/camera_movement.h"
#include "levelplay/game_sheduler.h"
#include "minimap/mini_map_view.h"

void MiniMapScaler::Start() { Apply(GameSheduler::CurrentLevelParams.Scale.x); }

void MiniMapScaler::Apply(float pictureScale) {
  for (const MapParams& p : Params) {
    // Without a match the targets keep their values and no redraw is asked for.
    if (p.PictureScale != pictureScale) continue;
    if (PlayerMiniMap) PlayerMiniMap->SetLocalScale(p.MapScale);
    if (TrailMiniMap) TrailMiniMap->startWidth = TrailMiniMap->endWidth = p.LineWidth;
    if (CameraMovement) CameraMovement->SetPreviewCoefficient(p.FinalScaleCoefficient);
    if (PlayerPoint) PlayerPoint->SetLocalScale(p.PlayerPointScale);
    MiniMapView::MarkDirty(services());
  }
}
