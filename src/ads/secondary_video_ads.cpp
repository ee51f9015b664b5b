/*
 * Plays a rewarded clip on the local video network and turns its outcome into a reward or an early
 * end of the run. Awake claims the static instance and initialises the network, ShowVideoAd starts
 * the clip, and HandleShowResult passes the outcome on. The grant reads RewardAds::adsIndex, not
 * adsResult, so a caller must set both, as RewardAds::ShowReward does.
 */
#include "ads/secondary_video_ads.h"

#include "ads/google_ads.h"
#include "ads/reward_ads.h"
#include "core/log.h"
#include "levels/project_config.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/services.h"

platform::Ref<SecondaryVideoAds> SecondaryVideoAds::instance;
RewardKind SecondaryVideoAds::adsResult = RewardKind::Continue;

namespace {
platform::VideoAdNetwork& Network() { return platform::LocalVideoAds::Instance(); }
}  // namespace

void SecondaryVideoAds::Awake() {
  if (instance) return;
  instance = this;
  if (AndroidConfig && !AndroidConfig->General.SecondaryAppId.empty())
    SecondaryGameIdAndroid = AndroidConfig->General.SecondaryAppId;
  if (IOSConfig && !IOSConfig->General.SecondaryAppId.empty())
    SecondaryGameIdIOS = IOSConfig->General.SecondaryAppId;
  // An initialised network is left alone, so a component created after an earlier one died does
  // not start it again.
  if (Network().IsSupported() && !Network().IsInitialized())
    Network().Initialize(SecondaryGameIdAndroid, false);
}

bool SecondaryVideoAds::RewardAdsIsReady() {
  return Network().IsReady(kPlacement) || GoogleAds::IsLoaded();
}

void SecondaryVideoAds::ShowVideoAd(RewardKind kind) {
  // Kept until the clip's result arrives, because the result itself does not tell which reward was
  // asked for.
  adsResult = kind;
  SecondaryVideoAds* ads = instance.get();
  if (!ads) return;
  if (ads->TestAds) {
    RewardAds::Callback();
    return;
  }
  if (Network().IsReady(kPlacement)) {
    Network().Show(kPlacement, &SecondaryVideoAds::HandleShowResult);
    return;
  }
  std::string text = Localizator::GetTextValue("Vexel video ads is not ready");
  if (text.empty()) text = "Video is not ready yet";
  core::Log::Info(text);
  if (platform::Device* device = ads->services().Get<platform::Device>()) device->ShowToast(text);
}

void SecondaryVideoAds::HandleShowResult(platform::VideoAdNetwork::ShowResult result) {
  switch (result) {
    case platform::VideoAdNetwork::ShowResult::Finished:
      RewardAds::Callback();
      break;
    case platform::VideoAdNetwork::ShowResult::Failed:
      // A failed show counts as watched.
      RewardAds::Callback();
      core::Log::Warning("Ad Failed");
      break;
    case platform::VideoAdNetwork::ShowResult::Skipped:
      Skip();
      break;
  }
}

void SecondaryVideoAds::Skip() {
  // For the other kinds a skipped clip just grants nothing: closing a Skin video early leaves the
  // run alone.
  if (adsResult != RewardKind::Continue && adsResult != RewardKind::DoubledCoins) return;
  if (SecondaryVideoAds* ads = instance.get()) ads->RunEndedEarly.Raise();
}
