#pragma once
// The one dispatcher of rewarded videos: the caller names the reward's kind, the primary
// network shows the video when it has one loaded, else the second network does, and the reward
// raises the events of that kind (RewardKind: ads/reward_kind.h).
#include <functional>
#include <optional>
#include <string>

#include "ads/reward_kind.h"
#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/ref.h"

class RewardAds : public platform::Component {
 public:
  static platform::Ref<RewardAds> instance;
  static RewardKind adsIndex;

  core::Event commonCalback;
  core::Event pointRespawn;
  core::Event addStarGame;
  core::Event addStarMenu;
  core::Event openSkin;
  core::Event doubleCoins;
  // Carry the analytics name of the reward.
  core::StringEvent pointRespawnIndexed;
  core::StringEvent addStarIndexed;
  core::StringEvent openSkinIndexed;
  core::StringEvent doubleCoinsIndexed;
  // What the names carry, filled by the scene author: the level of the run (from 1), the anchor
  // a continue names, the skin a video is for (none: no skin name is sent).
  std::function<int()> LevelNumber;
  std::function<int()> ContinueDot;
  std::function<std::optional<std::string>()> SkinName;

  void Awake() override;

  static void ShowReward(RewardKind kind);
  // A video can be shown now (the first network has one loaded, or the second is ready).
  static bool IsRewardReady();
  // Delivers the reward of adsIndex; dropped when no dispatcher is live.
  static void Callback();
};
