#include "ads/reward_ads.h"

#include "core/log.h"

platform::Ref<RewardAds> RewardAds::instance;
int RewardAds::adsIndex = 0;

void RewardAds::Awake() {
  // The first live dispatcher serves; later copies stay idle.
  if (!instance) instance = this;
}

void RewardAds::ShowReward(int index) {
  RewardAds* ads = instance.get();
  if (!ads) return;
  adsIndex = index;
  ads->commonCalback.Raise();
  switch (index) {
    case 0: ads->pointRespawn.Raise(); break;
    case 4: ads->addStarGame.Raise(); break;
    case 3: break;  // the boost listens to commonCalback
    default: core::Log::Info("Reward " + std::to_string(index) + " is not offered yet"); break;
  }
}
