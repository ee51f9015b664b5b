#include "ui/pause_window.h"

#include "levelplay/game_sheduler.h"

void PauseWindow::OpenWindow() {
  if (GameSheduler* g = GameSheduler::instance.get(); g && g->IsLose()) return;
  Window::OpenWindow();
}

void PauseWindow::OnDisable() {
  Window::OnDisable();
  if (GameSheduler* g = GameSheduler::instance.get()) g->AfterPause();
}

void PauseWindow::Home() { engine().LoadScene("Menu"); }
