#pragma once
// The primary rewarded-video network. The first instance initialises the network before its
// first frame; later ones stay inert. Every handler that acts does so after the end of the
// frame the network reported in.
#include <string>

#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/ref.h"

class AndroidProjectConfig;
class IOSProjectConfig;
namespace platform {
class RewardedVideoNetwork;
}

class GoogleAds : public platform::Component {
 public:
  static platform::Ref<GoogleAds> instance;
  // The network's single rewarded-video object.
  static platform::RewardedVideoNetwork* rewardBasedVideo;
  // Test devices every request names (ours, fixed in the build).
  static const char* const kTestDevices[4];

  // The ids are taken from the Android configuration on every platform.
  const ::AndroidProjectConfig* AndroidProjectConfig = nullptr;
  const ::IOSProjectConfig* IOSProjectConfig = nullptr;
  std::string AdmobApp_Id;
  std::string AdmobRewarded_Id;
  bool wasRewarded = false;

  void Start() override;
  void OnDestroy() override;

  static void ShowRewarded();
  static bool IsLoaded();

 private:
  core::Sequence RequestRewarded();
  core::Sequence AfterReward();
  core::Sequence AfterClose();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  core::ListenerId rewarded_ = 0, closed_ = 0, failed_ = 0, left_ = 0;
  bool primary_ = false;
};
