/*
 * Activate enables the box collider, and a PlayerMovement entering the trigger then reports the
 * win to GameSheduler; other colliders are ignored.
 */
#include "levelplay/finish_point.h"

#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "platform/physics2d.h"

platform::Ref<FinishPoint> FinishPoint::instance;

void FinishPoint::Activate() {
  if (auto* box = GetComponent<platform::BoxCollider2D>()) box->SetEnabled(true);
}

void FinishPoint::OnTriggerEnter2D(platform::Collider2D& other) {
  if (other.GetComponent<PlayerMovement>()) GameSheduler::SetWin();
}
