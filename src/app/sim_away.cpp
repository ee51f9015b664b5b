/*
 * Steps a small state machine once per frame: either present, waiting for the next scheduled time,
 * or away, counting awayFor_ down by each frame's length before the return events are sent.
 */
#include "app/sim_away.h"

#include "core/trace.h"
#include "levelplay/game_sheduler.h"
#include "ui/pause_window.h"

namespace lumivo {

void SimAway::AfterFrame(platform::Engine& engine, double frameSeconds) {
  if (awayFor_ >= 0) {
    awayFor_ -= frameSeconds;
    if (awayFor_ > 0) return;
    awayFor_ = -1;
    engine.SendApplicationPause(false);
    engine.SendApplicationFocus(true);
    if (core::Trace::Enabled()) core::Trace::Emit("app", {{"state", "back"}});
    GameSheduler* g = GameSheduler::instance.get();
    if (g && g->PauseWindow && g->PauseWindow->gameObject()->activeSelf())
      g->PauseWindow->CloseWindow();
    return;
  }
  // Times are taken in list order; the 1e-9 lets a clock at 4.9999999999 count as having reached
  // 5.
  if (next_ >= at_.size() || engine.time().time + 1e-9 < at_[next_]) return;
  ++next_;
  if (core::Trace::Enabled()) core::Trace::Emit("app", {{"state", "background"}});
  engine.SendApplicationFocus(false);
  engine.SendApplicationPause(true);
  awayFor_ = 1.0;
}

}  // namespace lumivo
