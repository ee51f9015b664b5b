#pragma once
// Whether a rewarded video is loaded and may be offered now: the ad networks' answer, unless a
// test installs its own.
#include <functional>

class RewardedVideo {
 public:
  static bool IsReady();
  // An empty query asks the ad networks.
  static void SetReadyQuery(std::function<bool()> query);
};
