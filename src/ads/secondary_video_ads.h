#pragma once
// The second rewarded-video network, shown by the placement "RewardedVideoReserve". The first
// instance created initialises it; later ones stay inert.
#include <string>

#include "ads/reward_kind.h"
#include "core/callback_list.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/ref.h"

class AndroidProjectConfig;
class IOSProjectConfig;

class SecondaryVideoAds : public platform::Component {
 public:
  static platform::Ref<SecondaryVideoAds> instance;
  static RewardKind adsResult;
  // A continue or a doubling closed before its end ends the run; the scene author says how.
  core::CallbackList<> RunEndedEarly;
  static constexpr const char* kPlacement = "RewardedVideoReserve";

  const AndroidProjectConfig* AndroidConfig = nullptr;
  const IOSProjectConfig* IOSConfig = nullptr;
  // Replaced on creation by the configurations' ids; initialisation uses the Android one.
  std::string SecondaryGameIdAndroid = "3000001";
  std::string SecondaryGameIdIOS = "3000002";
  // Grants the reward at once without showing anything.
  bool TestAds = false;

  void Awake() override;

  static void ShowVideoAd(RewardKind kind);
  // A video can be offered: the placement is ready or the primary network has one loaded.
  static bool RewardAdsIsReady();
  static void Skip();

 private:
  static void HandleShowResult(platform::VideoAdNetwork::ShowResult result);
};
