/*
 * Routes the readiness question through one replaceable function, asked afresh on each call, with
 * SecondaryVideoAds as the fallback.
 */
#include "ui/rewarded_video.h"

#include "ads/secondary_video_ads.h"

namespace {
std::function<bool()>& Query() {
  static std::function<bool()> q;
  return q;
}
}  // namespace

bool RewardedVideo::IsReady() {
  return Query() ? Query()() : SecondaryVideoAds::RewardAdsIsReady();
}

void RewardedVideo::SetReadyQuery(std::function<bool()> query) { Query() = std::move(query); }
