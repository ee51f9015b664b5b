/*
 * Keeps the pause window from opening on a lost run and tells the game scheduler when it is
 * disabled.
 */
#include "ui/pause_window.h"

#include "levelplay/game_sheduler.h"
#include "menu/load_scene_override.h"
#include "ui/level_replay.h"

void PauseWindow::OpenWindow() {
  if (GameSheduler* g = GameSheduler::instance.get(); g && g->IsLose()) return;
  Window::OpenWindow();
}

void PauseWindow::OnDisable() {
  Window::OnDisable();
  // The scheduler may already be gone when the scene is torn down.
  if (GameSheduler* g = GameSheduler::instance.get()) g->AfterPause();
}

void PauseWindow::Reload() { LevelReplay::Reload(*this, EnergyWindow, onLevelRestart, true); }

void PauseWindow::Home() { LoadSceneOverride::LoadScene("Menu", false); }
