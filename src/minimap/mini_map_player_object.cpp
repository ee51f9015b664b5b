/*
 * Turns the proxy's movement between frames into way progress.
 */
#include "minimap/mini_map_player_object.h"

#include "levelplay/progress_control.h"

void MiniMapPlayerObject::SetPosition(const glm::vec3& pos) {
  transform().SetPosition(pos);
  placed_ = true;
}

void MiniMapPlayerObject::Update() {
  if (!placed_) return;
  const glm::vec3 now = transform().position();
  if (lastPoint) {
    const float d = glm::distance(*lastPoint, now);
    if (d > 0 && d < JumpDistance && Progress) Progress->SetWayProgress(d);
  }
  // Stored after a jump too, so the next frame measures from the landing place.
  lastPoint = now;
}
