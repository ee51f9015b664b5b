/*
 * Requests rewarded videos, shows them on demand and turns the network's events into rewards,
 * scene changes and further requests. Start connects the listeners. A reward event raises
 * wasRewarded and runs RewardAds::Callback; a close event asks for the next video, reads that flag
 * to decide whether the player goes back to the menu, then lowers it. The network pointer is
 * static, so the component has to take its listeners off when it is destroyed.
 */
#include "ads/google_ads.h"

#include "ads/reward_ads.h"
#include "core/log.h"
#include "levels/project_config.h"
#include "platform/ads.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/services.h"

platform::Ref<GoogleAds> GoogleAds::instance;
platform::RewardedVideoNetwork* GoogleAds::rewardBasedVideo = nullptr;
const char* const GoogleAds::kTestDevices[4] = {
    "4C1D0E5A7B2F49A3861D0C5E9F3A7B21", "9E2B7C4D1A0F48E6B3C5D7E9F1A2B3C4",
    "0F1E2D3C4B5A69788796A5B4C3D2E1F0", "5A5A3C3C1E1E7F7F9B9BD2D2E4E4F6F6"};

void GoogleAds::Start() {
  if (instance) return;
  instance = this;
  primary_ = true;
  if (AndroidProjectConfig) {
    AdmobApp_Id = AndroidProjectConfig->General.AdmobAppId;
    AdmobRewarded_Id = AndroidProjectConfig->General.Rewarded;
  }
  rewardBasedVideo = &platform::LocalVideoAds::Instance();
  rewardBasedVideo->Initialize(AdmobApp_Id);
  rewarded_ = rewardBasedVideo->OnAdRewarded.Add(
      [this](const platform::AdReward&) { HandleRewardBasedVideoRewarded(); });
  closed_ = rewardBasedVideo->OnAdClosed.Add([this] { HandleRewardBasedVideoClosed(); });
  failed_ = rewardBasedVideo->OnAdFailedToLoad.Add(
      [](const std::string&) { core::Log::Info("Failed load ad"); });
  left_ = rewardBasedVideo->OnAdLeavingApplication.Add(
      [this] { HandleRewardBasedVideoLeftApplication(); });
}

void GoogleAds::OnDestroy() {
  // A component whose Start returned early added no listeners, so it has none to remove.
  if (!primary_ || !rewardBasedVideo) return;
  // The network outlives the scene: it must not call into a destroyed component.
  rewardBasedVideo->OnAdRewarded.Remove(rewarded_);
  rewardBasedVideo->OnAdClosed.Remove(closed_);
  rewardBasedVideo->OnAdFailedToLoad.Remove(failed_);
  rewardBasedVideo->OnAdLeavingApplication.Remove(left_);
}

bool GoogleAds::IsLoaded() { return instance && rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void GoogleAds::ShowRewarded() {
  GoogleAds* ads = instance.get();
  if (!ads || !rewardBasedVideo) return;
  if (rewardBasedVideo->IsLoaded())
    rewardBasedVideo->Show();
  else
    ads->StartSequence(ads->RequestRewarded());
}

core::Sequence GoogleAds::RequestRewarded() {
  co_await core::Wait::Frame();
  platform::AdRequest request;
  for (const char* id : kTestDevices) request.testDevices.emplace_back(id);
  // The consent screen stores the player's choice; allowed unless it says otherwise.
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  // A missing store or an absent key counts as consent and sends npa "0"; a stored 0 sends "1".
  const bool personalized = !prefs || prefs->GetInt("PersonalizedAds_SaveKey", 1) != 0;
  request.extras.emplace_back("npa", personalized ? "0" : "1");
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(request, AdmobRewarded_Id);
}

void GoogleAds::HandleRewardBasedVideoRewarded() { StartSequence(AfterReward()); }

core::Sequence GoogleAds::AfterReward() {
  co_await core::Wait::EndOfFrame();
  core::Log::Info("Reward");
  // AfterClose reads this flag to tell a rewarded video from one closed early.
  wasRewarded = true;
  RewardAds::Callback();
}

void GoogleAds::HandleRewardBasedVideoClosed() { StartSequence(AfterClose()); }

core::Sequence GoogleAds::AfterClose() {
  co_await core::Wait::EndOfFrame();
  core::Log::Info("Close ad");
  StartSequence(RequestRewarded());
  // Closing a continue or a doubling early ends the run.
  if (!wasRewarded && (RewardAds::adsIndex == RewardKind::Continue ||
                       RewardAds::adsIndex == RewardKind::DoubledCoins))
    engine().LoadScene("Menu");
  // Lowered only after the check above, so the next video starts out unrewarded.
  wasRewarded = false;
}

void GoogleAds::HandleRewardBasedVideoLeftApplication() {
  core::Log::Info("Leave");
  // Loads the active scene again by its own name; with no active scene nothing is loaded.
  if (platform::Scene* s = engine().activeScene()) engine().LoadScene(s->name());
}
