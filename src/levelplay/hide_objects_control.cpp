/*
 * Switches the level's objects off for the reveal, then brings out the picture.
 */
#include "levelplay/hide_objects_control.h"

#include "platform/transform.h"

void HideObjectsControl::Hide() {
  for (auto* m : MiniMaps)
    if (m) m->SetActive(false);
  if (Level) Level->SetActive(false);
  if (MainLine) MainLine->SetActive(true);
  for (auto* f : engine().FindGameObjectsWithTag("Follow Objects")) f->SetActive(false);
}

void HideObjectsControl::ShowPicture() {
  if (!Picture) return;
  // Detached before activation, so the picture no longer hangs under its former parent.
  Picture->transform().SetParent(nullptr, true);
  Picture->SetActive(true);
}
