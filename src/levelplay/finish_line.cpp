/*
 * Once armed, blocks the dot's controls when it leaves this trigger; a collider without a
 * PlayerMovement is ignored.
 */
#include "levelplay/finish_line.h"

#include "core/trace.h"
#include "levelplay/player_movement.h"
#include "platform/physics2d.h"

void FinishLine::OnTriggerExit2D(platform::Collider2D& other) {
  if (!Active) return;
  auto* dot = other.GetComponent<PlayerMovement>();
  if (!dot) return;
  dot->SetControlBlock(true);
  if (core::Trace::Enabled()) core::Trace::Emit("finish_crossed");
}
