#include "ads/reward_ads.h"

#include <string>

#include "ads/google_ads.h"
#include "ads/secondary_video_ads.h"
#include "core/trace.h"

platform::Ref<RewardAds> RewardAds::instance;
RewardKind RewardAds::adsIndex = RewardKind::Continue;

void RewardAds::Awake() {
  // The first live dispatcher serves; later copies stay idle.
  if (!instance) instance = this;
}

void RewardAds::ShowReward(RewardKind kind) {
  adsIndex = kind;
  if (core::Trace::Enabled())
    core::Trace::Emit("reward", {{"stage", "asked"}, {"index", RewardNumber(kind)}});
  if (GoogleAds::IsLoaded())
    GoogleAds::ShowRewarded();
  else
    SecondaryVideoAds::ShowVideoAd(kind);
}

void RewardAds::Callback() {
  RewardAds* ads = instance.get();
  if (!ads) {
    if (core::Trace::Enabled())
      core::Trace::Emit("reward", {{"stage", "dropped"}, {"index", RewardNumber(adsIndex)}});
    return;
  }
  const std::string level = std::to_string(ads->LevelNumber ? ads->LevelNumber() : 0);
  std::string name;
  // A listener may load another scene, which destroys this component with its lists: each
  // later list is raised only while it still lives.
  const platform::Ref<RewardAds> alive = instance;
  ads->commonCalback.Raise();
  if (!alive) return;
  switch (adsIndex) {
    case RewardKind::Continue:
      name = "Ad_Rewarded_ContinueGame_Level_" + level + "_Dot_" +
             std::to_string(ads->ContinueDot ? ads->ContinueDot() : 0);
      ads->pointRespawn.Raise();
      if (alive) ads->pointRespawnIndexed.Raise(name);
      break;
    case RewardKind::StarInWin:
    case RewardKind::StarInLevelStart:
      name = "Ad_Rewarded_AddStar_Level_" + level;
      (adsIndex == RewardKind::StarInWin ? ads->addStarGame : ads->addStarMenu).Raise();
      if (alive) ads->addStarIndexed.Raise(name);
      break;
    case RewardKind::Skin:
      ads->openSkin.Raise();
      if (std::optional<std::string> skin =
              alive && ads->SkinName ? ads->SkinName() : std::nullopt) {
        name = "Ad_Rewarded_OpenSkin_" + *skin;
        ads->openSkinIndexed.Raise(name);
      }
      break;
    case RewardKind::DoubledCoins:
      name = "Ad_Rewarded_DoublePoints_Level_" + level;
      ads->doubleCoins.Raise();
      if (alive) ads->doubleCoinsIndexed.Raise(name);
      break;
    // Energy, the video-locked level and the boost are granted by their own listeners of
    // commonCalback, which read adsIndex.
    case RewardKind::Energy:
    case RewardKind::VideoLockedLevel:
    case RewardKind::Boost:
      break;
  }
  if (core::Trace::Enabled())
    core::Trace::Emit("reward",
                      {{"stage", "granted"}, {"index", RewardNumber(adsIndex)}, {"name", name}});
}

bool RewardAds::IsRewardReady() { return instance && SecondaryVideoAds::RewardAdsIsReady(); }
