#pragma once
// Which main levels a video opens: every level whose number is a multiple of LevelPeriod,
// unless it was won with more than one star; an unlock by video is remembered. A changed
// period forgets every unlock.
#include "menu/level_ads_lock.h"
#include "platform/engine.h"
#include "platform/ref.h"

class LevelsAdsControl : public platform::Component, public LevelAdsLock {
 public:
  static platform::Ref<LevelsAdsControl> instance;
  int LevelPeriod = 5;

  // The menu asks for the locks while the scene is still being built: the scene author calls
  // this as it creates the controller (Awake does it again for one created otherwise).
  void Register();
  void Awake() override { Register(); }
  void OnDestroy() override;

  void LockLevel(LevelObject& level) override;
  bool isUnlockedLevel(const LevelObject& level) const override;
  void UnlockLevel(LevelObject& level);
  static bool IsAdLevel(int levelNumber, int period) {
    return period > 0 && levelNumber % period == 0;
  }

 private:
  void CheckPeriod();
  bool registered_ = false;
};
