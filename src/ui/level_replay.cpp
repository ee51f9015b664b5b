/*
 * Restarts the level from a window, unless there is an energy pool with less than one unit left.
 * The energy test comes first, so a refused replay leaves the calling window open.
 */
#include "ui/level_replay.h"

#include "economy/energy_manager.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "menu/load_scene_override.h"
#include "platform/scene.h"
#include "ui/window.h"

bool LevelReplay::Reload(Window& window, Window* energyWindow, core::StringEvent& onLevelRestart,
                         bool withDot) {
  EnergyManager* energy = EnergyManager::instance.get();
  // The energy is only read here, not spent.
  if (energy && energy->GetEnergy() < 1) {
    if (energyWindow) energyWindow->OpenWindow();
    return false;
  }
  window.CloseWindowWithAnimation();
  if (!energy) {
    // CurrentLevel counts from zero, so index 0 is reported as "Event_Restart_Level_1".
    const std::string level = std::to_string(GameSheduler::CurrentLevel + 1);
    onLevelRestart.Raise("Event_Restart_Level_" + level);
    if (withDot)
      onLevelRestart.Raise("Event_Restart_Level_" + level + "_Dot_" +
                           std::to_string(PlayerMovement::GetNextPointIndex() - 2));
  }
  // A plain reload of the level scene: the run starts over without the loader's extras.
  platform::Engine& e = window.engine();
  if (platform::Scene* s = e.activeScene()) LoadSceneOverride::LoadScene(s->name(), false);
  return true;
}
