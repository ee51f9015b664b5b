#include "ads/level_ads_window.h"

#include "ads/levels_ads_control.h"
#include "ads/reward_ads.h"
#include "ads/secondary_video_ads.h"
#include "locale/localizator.h"
#include "menu/level_object.h"
#include "platform/ui/text.h"

void LevelAdsWindow::OpenWindow() {
  // Opened without a tile (shot --open): it is about the first video-locked level.
  if (!OpenLevel)
    for (LevelObject* tile : engine().FindObjectsOfType<LevelObject>(true))
      if (tile->LockedWithAd) {
        SetOpenLevelIndex(tile);
        break;
      }
  // Nothing to watch: say so rather than offer a button that does nothing.
  if (!SecondaryVideoAds::RewardAdsIsReady() && NotReadyWindow) {
    NotReadyWindow->OpenWindow();
    return;
  }
  Window::OpenWindow();
}

void LevelAdsWindow::SetOpenLevelIndex(LevelObject* level) {
  OpenLevel = platform::Ref<LevelObject>(level);
  if (LevelText && level) {
    std::string caption = Localizator::GetTextValue("Level");
    LevelText->text =
        (caption.empty() ? std::string("Level ") : caption) + std::to_string(level->Level + 1);
  }
}

void LevelAdsWindow::Yes() {
  RewardAds::ShowReward(RewardKind::VideoLockedLevel);
  CloseWindow();
}

void LevelAdsWindow::AdsCallback() {
  LevelsAdsControl* control = LevelsAdsControl::instance.get();
  if (control && OpenLevel) control->UnlockLevel(*OpenLevel);
}
