/*
 * Chooses at most one window press per call, from what is open on the scene's GameSheduler and
 * what the options ask for. The win window is looked at before the lose window, and an inner
 * window before the one holding it. The flags and the replay counter outlast a call, which keeps a
 * one-time press from being repeated on the next frame.
 */
#include "app/sim_rewards.h"

#include "ads/local_video_screen.h"
#include "economy/add_coins_window.h"
#include "economy/energy_manager.h"
#include "levelplay/game_sheduler.h"
#include "platform/ads.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

namespace lumivo {

namespace {
bool Open(Window* w) { return w && w->gameObject()->activeInHierarchy(); }
}  // namespace

bool SimRewardFlow::Act() {
  // A video on the screen: wait for its end.
  if (platform::LocalVideoAds::Instance().Showing()) return true;
  GameSheduler* g = GameSheduler::instance.get();
  if (!g) return false;
  if (Open(g->WinWindow)) {
    if (g->WinWindow->CoinsWindow && Open(g->WinWindow->CoinsWindow)) {
      auto* coins = static_cast<AddCoinsWindow*>(g->WinWindow->CoinsWindow);
      if (actions_.takeDouble && !doubleAsked_) {
        doubleAsked_ = true;
        coins->Double();
      }
      return true;  // the offer runs out or pays, then goes home
    }
    if (actions_.home && !homeAsked_) {
      homeAsked_ = true;
      g->WinWindow->Home();
      return true;
    }
    // Once Home is pressed, the answer stays true for as long as the win window is still open.
    return homeAsked_;
  }
  if (Open(g->LoseWindow)) {
    WindowLose* lose = g->LoseWindow;
    if (lose->EnergyWindow && Open(lose->EnergyWindow)) {
      if (!actions_.watchEnergy) return false;
      lose->EnergyWindow->Yes();
      return true;
    }
    if (actions_.takeContinue && lose->OfferShown() && lose->Part1 && lose->Part1->activeSelf()) {
      lose->Ads();
      return true;
    }
    if (replaysDone_ < actions_.replays) {
      EnergyManager* energy = EnergyManager::instance.get();
      if (energy && energy->GetEnergy() < 1 && !actions_.watchEnergy) {
        lose->Reload();  // opens the energy window; the run ends on it
        return false;
      }
      // Only a replay that has energy to start is counted. With replays 1 and energy 0, this press
      // leaves replaysDone_ at 0, so the replay is still owed after the energy window.
      if (!energy || energy->GetEnergy() >= 1) ++replaysDone_;
      lose->Reload();
      return true;
    }
  }
  return false;
}

}  // namespace lumivo
