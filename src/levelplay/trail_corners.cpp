#include "levelplay/trail_corners.h"

#include "levelplay/player_movement.h"
#include "platform/render.h"
#include "platform/transform.h"

void TrailCorners::LateUpdate() {
  if (!Trail || !Dot) return;
  const glm::vec3 heading = Dot->Direction;
  const bool turned = heading != heading_;
  heading_ = heading;
  // A turn is taken in the frame's updates, after the move: the dot stands on the corner now.
  if (turned && Trail->enabled() && Trail->emitting && Trail->positionCount() > 0)
    Trail->AddPosition(Trail->transform().position());
}
