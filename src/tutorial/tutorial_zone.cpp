/*
 * Turns the dot's entry into a trigger into at most one call on the tutorial, chosen by PointType.
 */
#include "tutorial/tutorial_zone.h"

#include "levelplay/player_movement.h"
#include "tutorial/tutorial.h"

void TutorialZone::OnTriggerEnter2D(platform::Collider2D& other) {
  auto* dot = other.GetComponent<PlayerMovement>();
  // Other colliders leave here, before the zone is used up.
  if (!dot) return;
  // A paused or dead dot uses the zone up without a prompt.
  if (dot->enabled() && Tutor) {
    switch (PointType) {
      case TutorStep::BlackScreen:
        Tutor->OnTapScreen();
        break;
      case TutorStep::Tap:
        Tutor->OnTapText();
        break;
      case TutorStep::Off:
        Tutor->OffTapScreen();
        break;
      // These steps call nothing, yet the zone is still used up below.
      case TutorStep::StopTime1:
      case TutorStep::StopTime2:
        break;
    }
  }
  if (auto* own = GetComponent<platform::Collider2D>()) own->SetEnabled(false);
}
