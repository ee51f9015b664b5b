#pragma once
// The one dispatcher of rewarded videos. No ad network is wired in yet: a reward asked for is
// granted at once, so the continue works as if the video had been watched.
#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/ref.h"

class RewardAds : public platform::Component {
 public:
  static platform::Ref<RewardAds> instance;
  // The reward index of the video being shown (listeners of commonCalback read it).
  static int adsIndex;

  core::Event commonCalback;  // every reward, before the events of its index
  core::Event pointRespawn;   // reward 0: continue the run
  core::Event addStarGame;    // reward 4: one more star in the win window

  void Awake() override;
  // Raises commonCalback, then the reward event of `index` (0 continue, 4 star in the win
  // window; 3, the boost's refill, has only commonCalback).
  static void ShowReward(int index);
  static bool IsRewardReady() { return static_cast<bool>(instance); }
};
