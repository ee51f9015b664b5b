#include "economy/add_coins_window.h"

#include <algorithm>
#include <string>

#include "ads/reward_ads.h"
#include "ads/secondary_video_ads.h"
#include "economy/currency_manager.h"
#include "menu/load_scene_override.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void AddCoinsWindow::OnEnable() {
  if (RewardAds* ads = RewardAds::instance.get()) {
    ads->doubleCoins.Remove(doubleListener_);
    doubleListener_ = ads->doubleCoins.Add([this] { AdsCallback(); });
  }
  Window::OnEnable();
  if (CoinsCount)
    CoinsCount->text = std::to_string(CurrencyManager::GetCurrency(CurrencyType::Temporary) * 2);
  if (NoButton) NoButton->SetActive(false);
  CheckOffer();
}

void AddCoinsWindow::OnDisable() {
  if (RewardAds* ads = RewardAds::instance.get()) ads->doubleCoins.Remove(doubleListener_);
  doubleListener_ = 0;
  Window::OnDisable();
}

void AddCoinsWindow::CheckOffer() {
  if (!SecondaryVideoAds::RewardAdsIsReady()) {
    // Given up on the next frame: leaving the scene from inside the opening call would take the
    // window down while it is still being opened.
    StartSequence([](AddCoinsWindow* w) -> core::Sequence {
      co_await core::Wait::Frame();
      w->Denied();
    }(this));
    return;
  }
  if (!Timer) Timer = StartSequence(Countdown());
}

core::Sequence AddCoinsWindow::Countdown() {
  counter_ = Time;
  while (counter_ > 0) {
    co_await core::Wait::Realtime(0.01);
    counter_ -= 0.01f;
    if (TimeAmount) TimeAmount->fillAmount = std::clamp(counter_ / Time, 0.0f, 1.0f);
    if (NoButton && counter_ < Time - Delay && !NoButton->activeSelf()) NoButton->SetActive(true);
  }
  Timer = 0;
  Denied();
}

void AddCoinsWindow::Double() {
  // The offer waits for the video instead of running out under it.
  if (Timer) StopSequence(Timer);
  RewardAds::ShowReward(RewardKind::DoubledCoins);
}

void AddCoinsWindow::AdsCallback() {
  CurrencyManager::AddCurrency(CurrencyType::Base,
                               CurrencyManager::GetCurrency(CurrencyType::Temporary));
  // Home on the next frame: the reward is still being handed out by the scene's dispatcher,
  // which leaving the scene now would take down under it.
  StartSequence([](AddCoinsWindow* w) -> core::Sequence {
    co_await core::Wait::Frame();
    w->Home();
  }(this));
}

void AddCoinsWindow::Denied() {
  if (Timer) StopSequence(Timer);
  Home();
}

void AddCoinsWindow::Home() { LoadSceneOverride::LoadScene("Menu", false); }
