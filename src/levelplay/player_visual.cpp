#include "levelplay/player_visual.h"

#include "levelplay/player_movement.h"
#include "platform/transform.h"

platform::Ref<PlayerVisual> PlayerVisual::instance;

void PlayerVisual::Start() {
  if (PlayerMovement* dot = PlayerMovement::instance.get()) dot->UpdateRotation();
}

void PlayerVisual::SetRotation(const glm::quat& rotation) {
  // Set at once: the sequence only spans the frame, as a skin's own turn would.
  if (VisualPivot) VisualPivot->SetRotation(rotation);
  StartSequence(Turn(rotation));
}

core::Sequence PlayerVisual::Turn(glm::quat rotation) {
  if (VisualPivot) VisualPivot->SetRotation(rotation);
  co_await core::Wait::Frame();
}
