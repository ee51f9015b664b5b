#pragma once
// The offer a video-locked level opens: watch a video to unlock it.
#include "menu/level_ads_lock.h"
#include "platform/ref.h"
#include "ui/window.h"

class LevelObject;
namespace platform::ui {
class Text;
}

class LevelAdsWindow : public Window, public IAdLevelWindow {
 public:
  platform::Ref<LevelObject> OpenLevel;
  // Shown instead of the offer while no video is ready.
  Window* NotReadyWindow = nullptr;
  platform::ui::Text* LevelText = nullptr;  // "Level 5"

  void OpenWindow() override;
  void SetOpenLevelIndex(LevelObject* level);
  void SetLevelObject(LevelObject* tile) override { SetOpenLevelIndex(tile); }
  void Yes() override;
  // The video's reward (RewardKind::VideoLockedLevel).
  void AdsCallback();
};
