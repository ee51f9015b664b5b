#include "app/sim_boost.h"

#include "core/trace.h"
#include "levelplay/boost_control.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "platform/ads.h"

namespace lumivo {

const char* SimBoost::Press() {
  BoostControl* b = BoostControl::instance.get();
  const char* did = "none";
  if (b && !b->ButtonUsable()) {
    did = "unusable";
  } else if (b) {
    const bool video = b->AdsIcon && b->AdsIcon->activeSelf();
    b->OnButton();
    if (video)
      did = "video";
    else
      did = BoostControl::isSpeedRunActive ? "speed_run" : "ignored";
  }
  if (core::Trace::Enabled()) core::Trace::Emit("boost", {{"stage", "press"}, {"result", did}});
  return did;
}

bool SimBoost::BotWants() {
  BoostControl* b = BoostControl::instance.get();
  GameSheduler* g = GameSheduler::instance.get();
  PlayerMovement* dot = PlayerMovement::instance.get();
  if (!b || !g || !dot || g->isWin || g->isLose || g->AfterLoseDelay) return false;
  if (!dot->enabled() || BoostControl::isSpeedRunActive || !b->ButtonUsable()) return false;
  if (b->time().timeScale <= 0) return false;  // a window over the HUD holds the game
  // Only a charge: the video is asked for by --boost.
  return b->BoostIcon && b->BoostIcon->activeSelf();
}

bool SimBoost::PressWhenCharged() {
  if (platform::LocalVideoAds::Instance().Showing() || !BotWants()) return false;
  Press();
  return true;
}

void SimBoost::BeforeFrame(double t, double delta) {
  // Nothing is pressed under a playing video or a window (game time held): they cover the
  // button, so a due press waits for them to close.
  if (platform::LocalVideoAds::Instance().Showing() || delta <= 0) return;
  bool due = false;
  while (next_ < at_.size() && at_[next_] <= t + delta + 1e-9) {
    due = true;
    ++next_;
  }
  if (due || (bot_ && BotWants())) Press();
}

}  // namespace lumivo
