#include "ads/reward_ads.h"

#include <string>

#include "ads/google_ads.h"
#include "ads/secondary_video_ads.h"
#include "core/trace.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "skins/skins_logic.h"

platform::Ref<RewardAds> RewardAds::instance;
int RewardAds::adsIndex = 0;

void RewardAds::Awake() {
  // The first live dispatcher serves; later copies stay idle.
  if (!instance) instance = this;
}

void RewardAds::ShowReward(int index) {
  adsIndex = index;
  if (core::Trace::Enabled()) core::Trace::Emit("reward", {{"stage", "asked"}, {"index", index}});
  if (GoogleAds::IsLoaded())
    GoogleAds::ShowRewarded();
  else
    SecondaryVideoAds::ShowVideoAd(index);
}

void RewardAds::Callback() {
  RewardAds* ads = instance.get();
  if (!ads) {
    if (core::Trace::Enabled())
      core::Trace::Emit("reward", {{"stage", "dropped"}, {"index", adsIndex}});
    return;
  }
  const std::string level = std::to_string(GameSheduler::CurrentLevel + 1);
  std::string name;
  // A listener may load another scene, which destroys this component with its lists: each
  // later list is raised only while it still lives.
  const platform::Ref<RewardAds> alive = instance;
  ads->commonCalback.Raise();
  if (!alive) return;
  switch (adsIndex) {
    case 0:
      // Wrapped: past the start anchor the plain difference goes negative, and a '-' is not
      // a symbol an analytics name may carry.
      name =
          "Ad_Rewarded_ContinueGame_Level_" + level + "_Dot_" +
          std::to_string(PlayerMovement::WrapPointIndex(PlayerMovement::GetNextPointIndex() - 2));
      ads->pointRespawn.Raise();
      if (alive) ads->pointRespawnIndexed.Raise(name);
      break;
    case 4:
    case 5:
      name = "Ad_Rewarded_AddStar_Level_" + level;
      (adsIndex == 4 ? ads->addStarGame : ads->addStarMenu).Raise();
      if (alive) ads->addStarIndexed.Raise(name);
      break;
    case 6:
      ads->openSkin.Raise();
      if (SkinsLogic* skins = SkinsLogic::instance.get(); skins && alive) {
        name = "Ad_Rewarded_OpenSkin_" + skins->GetCurrentSkin().Name;
        ads->openSkinIndexed.Raise(name);
      }
      break;
    case 7:
      name = "Ad_Rewarded_DoublePoints_Level_" + level;
      ads->doubleCoins.Raise();
      if (alive) ads->doubleCoinsIndexed.Raise(name);
      break;
    default:
      break;
  }
  if (core::Trace::Enabled())
    core::Trace::Emit("reward", {{"stage", "granted"}, {"index", adsIndex}, {"name", name}});
}

bool RewardAds::IsRewardReady() { return instance && SecondaryVideoAds::RewardAdsIsReady(); }
