/*
 * Fills the win window each time it is enabled and carries out its buttons. The run's stars come
 * from the scheduler's progress into StarValue, which drives the star images, the heading and the
 * extra-star offer, while the level's best is kept in GameSheduler::CurrentLevelParams.Stars. A
 * rewarded video comes back through the addStarGame listener, registered on enable and removed on
 * disable, which stores one more star and redraws.
 */
#include "ui/window_end.h"

#include <algorithm>

#include "ads/reward_ads.h"
#include "economy/currency_manager.h"
#include "levelplay/appear_mode.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/progress_control.h"
#include "levels/pellmar_level.h"
#include "levels/purchase_level_keeper.h"
#include "locale/localized_text.h"
#include "menu/load_scene_override.h"
#include "platform/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/level_replay.h"
#include "ui/rewarded_video.h"

platform::Sprite WindowEnd::Active;
platform::Sprite WindowEnd::Disabled;

namespace {

// Coins of this run.
int TemporaryCoins() { return std::max(0, CurrencyManager::GetCurrency(CurrencyType::Temporary)); }

}  // namespace

void WindowEnd::OnEnable() {
  Window::OnEnable();
  if (Active && Disabled) SetStarsSprites(Active, Disabled);
  if (!RewardedVideo::IsReady() && AddStarButton) AddStarButton->SetActive(false);
  GameSheduler* g = GameSheduler::instance.get();
  StarValue = g && g->Progress ? g->Progress->GetStarForLevel() : 0;
  ShowStars();
  if (RewardAds* ads = RewardAds::instance.get()) {
    // Dropping the previous id first keeps a single registration even if enabling runs twice with
    // no disable between.
    ads->addStarGame.Remove(addStarListener_);
    addStarListener_ = ads->addStarGame.Add([this] { AddStarCallback(); });
  }
  CheckAddStar();
  const int coins = TemporaryCoins();
  if (coins <= 0) {
    if (CoinsPanel) CoinsPanel->SetActive(false);
  } else if (CoinsCount) {
    CoinsCount->text = std::to_string(coins);
  }
}

void WindowEnd::OnDisable() {
  Window::OnDisable();
  if (RewardAds* ads = RewardAds::instance.get()) ads->addStarGame.Remove(addStarListener_);
  addStarListener_ = 0;
}

void WindowEnd::ShowStars() {
  for (auto* s : ActiveStars)
    if (s) s->gameObject()->SetActive(false);
  // The cap keeps the index inside the three-image array should progress report more than 3.
  for (int i = 0; i < std::min(StarValue, 3); ++i)
    if (ActiveStars[static_cast<std::size_t>(i)])
      ActiveStars[static_cast<std::size_t>(i)]->gameObject()->SetActive(true);
  // The praise grows with the stars (also when a video adds one).
  if (Heading) {
    // Zero or one star gives the plain key, 2 gives "Window.Win.Title2", and 3 or more gives
    // "Window.Win.Title3".
    Heading->key = std::string("Window.Win.Title") +
                   (StarValue >= 2 ? std::to_string(std::min(StarValue, 3)) : "");
    Heading->UpdateText();
  }
}

// The offer stays only when this run equalled the level's best and that best is below 3.
void WindowEnd::CheckAddStar() {
  int& recorded = GameSheduler::CurrentLevelParams.Stars;
  // Raising the best first makes a record run equal to it: 2 stars over a best of 1 keep the
  // offer, while 1 star under a best of 2 hides it.
  if (recorded < StarValue) recorded = StarValue;
  if ((StarValue == 3 || StarValue < recorded) && AddStarButton) AddStarButton->SetActive(false);
}

void WindowEnd::AddStar() { RewardAds::ShowReward(RewardKind::StarInWin); }

void WindowEnd::AddStarCallback() {
  int& recorded = GameSheduler::CurrentLevelParams.Stars;
  // Counts from the recorded best, so 2 becomes 3, and the clamp holds a full level at 3.
  StarValue = std::clamp(recorded + 1, 0, 3);
  if (GameSheduler::CurrentGameMode == GameSheduler::GameMode::Arcade) {
    if (PellmarLevel* catalog = PellmarLevel::instance.get())
      catalog->SetProgress(GameSheduler::CurrentLevel, StarValue);
  } else {
    PurchaseLevelKeeper::SetProgress(GameSheduler::CurrentLevelParams.Name, StarValue);
  }
  recorded = StarValue;
  ShowStars();
  // The best already holds the new count here, so gaining the third star passes 2.
  if (GameSheduler* g = GameSheduler::instance.get())
    if (AppearMode* appear = g->GetAppearMode()) appear->Appear(recorded - 1);
  CheckAddStar();
}

void WindowEnd::SetStarsSprites(const platform::Sprite& active, const platform::Sprite& disabled) {
  for (auto* s : ActiveStars) {
    if (!s) continue;
    s->sprite = active;
    s->SetNativeSize();
  }
  for (auto* s : InactiveStars) {
    if (!s) continue;
    s->sprite = disabled;
    s->SetNativeSize();
  }
}

void WindowEnd::Reload() { LevelReplay::Reload(*this, EnergyWindow, onLevelRestart, false); }

void WindowEnd::Home() {
  // With coins to double after a 3-star win, the offer opens instead and the menu is not loaded by
  // this call.
  if (StarValue == 3 && TemporaryCoins() > 0 && GameSheduler::CurrentLevel != 0 && CoinsWindow) {
    CoinsWindow->OpenWindow();
    CoinsWindow->SetOpenByEvent();
    return;
  }
  LoadSceneOverride::LoadScene("Menu", false);
}
