/*
 * Turns the trail's emitting flag on when the dot begins to move and off when it stops, through
 * listeners that OnDestroy removes by the ids Start stored.
 */
#include "levelplay/trail_disabler.h"

#include "levelplay/player_movement.h"

void TrailDisabler::Start() {
  if (!trail) trail = GetComponent<platform::TrailRenderer>();
  platform::Ref<platform::TrailRenderer> t(trail);
  begin_ = PlayerMovement::playerBeginMove().Add([t] {
    if (t) t->emitting = true;
  });
  stop_ = PlayerMovement::playerStopped().Add([t] {
    if (t) t->emitting = false;
  });
}

void TrailDisabler::OnDestroy() {
  PlayerMovement::playerBeginMove().Remove(begin_);
  PlayerMovement::playerStopped().Remove(stop_);
}
