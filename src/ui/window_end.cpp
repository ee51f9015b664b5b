#include "ui/window_end.h"

#include "economy/energy_manager.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/progress_control.h"
#include "platform/scene.h"

void WindowEnd::OnEnable() {
  Window::OnEnable();
  GameSheduler* g = GameSheduler::instance.get();
  if (g && g->Progress) StarValue = g->Progress->GetStarForLevel();
  if (GameSheduler::CurrentLevelParams.Stars < StarValue) GameSheduler::CurrentLevelParams.Stars = StarValue;
}

void WindowEnd::Reload() {
  EnergyManager* energy = EnergyManager::instance.get();
  if (energy && energy->GetEnergy() < 1) return;  // the energy window is not built yet
  CloseWindowWithAnimation();
  if (!energy) onLevelRestart.Raise("Event_Restart_Level_" + std::to_string(GameSheduler::CurrentLevel + 1));
  engine().LoadScene(scene()->name());
}

void WindowEnd::Home() { engine().LoadScene("Menu"); }
