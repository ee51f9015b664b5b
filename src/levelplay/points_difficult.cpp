/*
 * Overwrites the third entry of whichever threshold list the chosen score system uses, in Arcade
 * mode only, leaving lists with fewer than three entries unchanged.
 */
#include "levelplay/points_difficult.h"

#include "levelplay/game_sheduler.h"
#include "levelplay/progress_control.h"

void PointsDifficult::Start() {
  if (!Progress || GameSheduler::CurrentGameMode != GameSheduler::GameMode::Arcade) return;
  if (GameSheduler::CurrentLevel < HarderLevel) return;
  auto& rates =
      GameSheduler::OldScoreSystemStatic ? Progress->OldRateDiapozone : Progress->RateDiapozone;
  if (rates.size() > 2) rates[2] = NewHighProgress;
}
