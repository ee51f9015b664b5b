/*
 * Hiding sets the time scale to 1, whatever it was before, then calls AfterPause if a scheduler
 * exists.
 */
#include "uihelpers/time_scaler.h"

#include "levelplay/game_sheduler.h"

void TimeScaler::OnEnable() { engine().time().timeScale = 0; }

void TimeScaler::OnDisable() {
  engine().time().timeScale = 1;
  if (GameSheduler::instance) GameSheduler::instance->AfterPause();
}
