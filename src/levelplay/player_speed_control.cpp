/*
 * Picks one speed from the level index when created in Arcade mode and hands it to the dot as a
 * gradual change.
 */
#include "levelplay/player_speed_control.h"

#include <algorithm>

#include "core/log.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"

// With a range of 1 to 2 and levelStep 8, level 4 gives 1.5 and level 12 is capped at 2.
float PlayerSpeedControl::SpeedFor(int levelIndex, Range r, int levelStep) {
  if (levelStep <= 0) return r.max;
  const int lvl = std::clamp(levelIndex, 0, levelStep);
  return r.min + (r.max - r.min) / static_cast<float>(levelStep) * static_cast<float>(lvl);
}

void PlayerSpeedControl::Awake() {
  if (GameSheduler::CurrentGameMode != GameSheduler::GameMode::Arcade || !Player) return;
  const float speed = SpeedFor(GameSheduler::CurrentLevel, Diapozone, LevelStep);
  Player->SetSpeed(speed, false);
  core::Log::Info("Set Speed " + std::to_string(speed));
}
