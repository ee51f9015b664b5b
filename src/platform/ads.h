#pragma once
// Rewarded-video ad networks. Two interfaces, one per kind of network the game talks to (a
// primary network with one rewarded-video object and events, and a second network shown by
// placement with a result callback), and LocalVideoAds: our own local network serving both.
// It shows a clip the game draws (see ClipPresenter) and is set by a setting to have a video
// loaded or not and to end a clip by finishing, skipping or failing. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/callback_list.h"
#include "core/result.h"

namespace platform {

struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::pair<std::string, std::string>> extras;
  // The value of an extra, empty when absent.
  std::string Extra(std::string_view key) const;
};

struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

// Primary network: the single rewarded-video object.
class RewardedVideoNetwork {
 public:
  virtual ~RewardedVideoNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  core::CallbackList<> OnAdLoaded, OnAdOpening, OnAdStarted, OnAdClosed, OnAdLeavingApplication;
  core::CallbackList<const std::string&> OnAdFailedToLoad;
  core::CallbackList<const AdReward&> OnAdRewarded;
};

// Second network: videos by placement name, each show reporting one result.
class VideoAdNetwork {
 public:
  enum class ShowResult { Failed, Skipped, Finished };
  using ResultCallback = std::function<void(ShowResult)>;
  virtual ~VideoAdNetwork() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement, ResultCallback result) = 0;
};

// How a clip ends when the player does not close it first.
enum class VideoEnd { Finish, Skip, Fail };

struct VideoAdsSettings {
  bool primaryLoaded = false;   // the primary network has a video (and refills after each)
  bool secondaryReady = false;  // the second network's placement is ready
  VideoEnd outcome = VideoEnd::Finish;
  double clipSeconds = 5;                          // length of a clip watched to the end
  std::string placement = "RewardedVideoReserve";  // the one placement the second network has

  // Reads {"primary": "loaded"|"none", "secondary": "ready"|"none",
  // "outcome": "finish"|"skip"|"fail", "clipSeconds": S}; a missing member keeps its default,
  // a bad one fails naming the file and the member.
  static core::Result<VideoAdsSettings> Load(const std::string& path);
  static core::Result<VideoEnd> ParseOutcome(std::string_view text);
  static const char* OutcomeName(VideoEnd end);
};

// The clip as the game draws it.
struct VideoClip {
  enum class Network { Primary, Secondary };
  Network network = Network::Secondary;
  double seconds = 5;
  VideoEnd planned = VideoEnd::Finish;  // how it ends unless the player closes it first
};
// Draws a clip; calls LocalVideoAds::EndClip when the clip is over.
using ClipPresenter = std::function<void(const VideoClip&)>;

class LocalVideoAds : public RewardedVideoNetwork, public VideoAdNetwork {
 public:
  // The one local network of the process (as the networks' own objects are single).
  static LocalVideoAds& Instance();

  // New settings; a clip being shown is ended as skipped first.
  void Configure(const VideoAdsSettings& settings);
  const VideoAdsSettings& settings() const { return settings_; }
  // The game's clip screen; without one a clip ends at once with the planned outcome.
  void SetPresenter(ClipPresenter presenter) { presenter_ = std::move(presenter); }
  // Ends the clip being shown: Finish = watched to the end, Skip = closed early, Fail = it
  // could not play. Nothing when no clip is showing.
  void EndClip(VideoEnd how);
  bool Showing() const { return showing_; }
  // The player tapped the primary network's clip.
  void LeaveApplication();
  const AdRequest& LastRequest() const { return lastRequest_; }
  int Requests() const { return requests_; }

  void Initialize(const std::string& appId) override;
  void LoadAd(const AdRequest& request, const std::string& unitId) override;
  bool IsLoaded() const override { return primaryLoaded_; }
  void Show() override;

  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return secondaryInitialized_; }
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, ResultCallback result) override;

 private:
  void Present(VideoClip::Network network);
  VideoAdsSettings settings_;
  ClipPresenter presenter_;
  AdRequest lastRequest_;
  ResultCallback secondaryResult_;
  VideoClip::Network showingNetwork_ = VideoClip::Network::Secondary;
  int requests_ = 0;
  bool primaryLoaded_ = false;
  bool secondaryInitialized_ = false;
  bool showing_ = false;
};

}  // namespace platform
