/*
 * Opens the pause window when the app leaves the foreground, provided that a run is moving and no
 * result is due or shown.
 */
#include "ui/pause_on_focus_loss.h"

#include "core/log.h"
#include "core/trace.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "ui/pause_window.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

namespace {
bool Open(const platform::Component* w) { return w && w->gameObject()->activeSelf(); }
}  // namespace

bool PauseOnFocusLoss::PauseRun() {
  GameSheduler* g = GameSheduler::instance.get();
  // A missing PauseWindow is ruled out here, which lets the calls below use it unchecked.
  if (!g || !g->PauseWindow || g->isLose || g->isWin || g->AfterLoseDelay) return false;
  // One switch away can bring both a pause and a focus event; the second finds the window active
  // and changes nothing.
  if (Open(g->PauseWindow) || Open(g->LoseWindow) || Open(g->WinWindow)) return false;
  PlayerMovement* dot = PlayerMovement::instance.get();
  if (!dot || !dot->enabled()) return false;  // waiting for a tap: nothing runs on
  core::Log::Info("Paused: the game went to the background");
  if (core::Trace::Enabled()) core::Trace::Emit("background_pause", {});
  g->PauseWindow->SetOpenByEvent();
  g->PauseWindow->OpenWindow();
  return true;
}
