#pragma once
// Whether a rewarded video is loaded and may be offered now. No ad network is wired in yet, so
// none ever is; the ad layer installs its own answer when it arrives, and tests do the same.
#include <functional>

class RewardedVideo {
 public:
  static bool IsReady();
  // An empty query means never ready.
  static void SetReadyQuery(std::function<bool()> query);
};
