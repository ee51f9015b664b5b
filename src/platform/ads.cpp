/*
 * Runs two simulated rewarded-video networks behind one object. Both Show methods lead to Present,
 * which hands a clip to the presenter or, without one, ends it on the spot; either way EndClip
 * reports the outcome, through events for the primary network and through the stored callback for
 * the second. The showing flag is shared, so a clip of one network blocks a show on the other.
 * Settings come from a JSON file through Load and take effect through Configure.
 */
#include "platform/ads.h"

#include "core/log.h"
#include "core/trace.h"
#include "platform/json.h"

namespace platform {

// Scans in order, so with duplicate keys the first entry wins.
std::string AdRequest::Extra(std::string_view key) const {
  for (const auto& [k, v] : extras)
    if (k == key) return v;
  return {};
}

core::Result<VideoEnd> VideoAdsSettings::ParseOutcome(std::string_view text) {
  if (text == "finish") return VideoEnd::Finish;
  if (text == "skip") return VideoEnd::Skip;
  if (text == "fail") return VideoEnd::Fail;
  return core::Fail("expected finish, skip or fail");
}

const char* VideoAdsSettings::OutcomeName(VideoEnd end) {
  switch (end) {
    case VideoEnd::Finish:
      return "finish";
    case VideoEnd::Skip:
      return "skip";
    case VideoEnd::Fail:
      return "fail";
  }
  // Reached only by a value outside the enumerators.
  return "finish";
}

// Starts from the defaults and stops at the first bad member. The placement is not read from the
// file and keeps its default.
core::Result<VideoAdsSettings> VideoAdsSettings::Load(const std::string& path) {
  auto json = ReadJsonFile(path, kConfigFileCap);
  if (!json) return core::Fail(json.error());
  const Json& j = *json;
  if (!j.is_object()) return core::Fail(path + ": not a settings object");
  auto bad = [&](const char* member, const std::string& why) {
    return core::Fail(path + ": member \"" + member + "\": " + why);
  };
  VideoAdsSettings s;
  if (JsonMember(j, "primary")) {
    auto v = JsonString(j, "primary");
    // The presence test comes first, so a member with an unusable value is an error and does not
    // silently fall back to the default.
    if (!v || (*v != "loaded" && *v != "none")) return bad("primary", "expected loaded or none");
    s.primaryLoaded = *v == "loaded";
  }
  if (JsonMember(j, "secondary")) {
    auto v = JsonString(j, "secondary");
    if (!v || (*v != "ready" && *v != "none")) return bad("secondary", "expected ready or none");
    s.secondaryReady = *v == "ready";
  }
  if (JsonMember(j, "outcome")) {
    auto v = JsonString(j, "outcome");
    auto end = v ? ParseOutcome(*v) : core::Result<VideoEnd>(core::Fail("expected a text"));
    if (!end) return bad("outcome", end.error());
    s.outcome = end.value();
  }
  if (JsonMember(j, "clipSeconds")) {
    auto v = JsonNumber(j, "clipSeconds");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. 0 is
    // refused, 120 accepted.
    if (!v || !(*v > 0 && *v <= 120))
      return bad("clipSeconds", "expected seconds above 0, at most 120");
    s.clipSeconds = *v;
  }
  return s;
}

LocalVideoAds& LocalVideoAds::Instance() {
  static LocalVideoAds ads;
  return ads;
}

// The running clip ends before the settings change, so its callbacks still see the old ones. The
// loaded flag is set without raising OnAdLoaded.
void LocalVideoAds::Configure(const VideoAdsSettings& settings) {
  if (showing_) EndClip(VideoEnd::Skip);
  settings_ = settings;
  primaryLoaded_ = settings.primaryLoaded;
}

void LocalVideoAds::Initialize(const std::string& appId) {
  core::Log::Info("Video ads: primary network ready for " + appId);
}

// The answer is raised before this returns, so handlers must be registered beforehand.
void LocalVideoAds::LoadAd(const AdRequest& request, const std::string& unitId) {
  lastRequest_ = request;
  ++requests_;
  if (core::Trace::Enabled())
    core::Trace::Emit("video", {{"network", "primary"},
                                {"stage", "request"},
                                {"unit", unitId},
                                {"npa", request.Extra("npa")}});
  if (settings_.primaryLoaded) {
    // Set before the event, so a handler may call Show straight away.
    primaryLoaded_ = true;
    OnAdLoaded.Raise();
  } else {
    OnAdFailedToLoad.Raise("No fill");
  }
}

void LocalVideoAds::Show() {
  if (!primaryLoaded_ || showing_) return;
  // One load pays for one show: the next needs another LoadAd or Configure.
  primaryLoaded_ = false;
  OnAdOpening.Raise();
  OnAdStarted.Raise();
  Present(VideoClip::Network::Primary);
}

void LocalVideoAds::Initialize(const std::string& gameId, bool testMode) {
  secondaryInitialized_ = true;
  core::Log::Info("Video ads: second network ready for " + gameId +
                  (testMode ? " (test mode)" : ""));
}

bool LocalVideoAds::IsReady(const std::string& placement) const {
  return secondaryInitialized_ && settings_.secondaryReady && !showing_ &&
         placement == settings_.placement;
}

void LocalVideoAds::Show(const std::string& placement, ResultCallback result) {
  if (showing_) return;
  if (!IsReady(placement)) {
    if (result) result(ShowResult::Failed);
    return;
  }
  // Stored before Present, which may end the clip and use the callback before it returns.
  secondaryResult_ = std::move(result);
  Present(VideoClip::Network::Secondary);
}

void LocalVideoAds::Present(VideoClip::Network network) {
  // Must precede the presenter call, because EndClip ignores calls while nothing is showing.
  showing_ = true;
  showingNetwork_ = network;
  VideoClip clip{network, settings_.clipSeconds, settings_.outcome};
  if (core::Trace::Enabled())
    core::Trace::Emit(
        "video", {{"network", network == VideoClip::Network::Primary ? "primary" : "secondary"},
                  {"stage", "show"},
                  {"planned", VideoAdsSettings::OutcomeName(clip.planned)}});
  if (presenter_)
    presenter_(clip);
  else
    EndClip(clip.planned);
}

void LocalVideoAds::EndClip(VideoEnd how) {
  if (!showing_) return;
  // Cleared before any callback runs, so a callback may start the next clip and a second EndClip
  // does nothing.
  showing_ = false;
  const bool primary = showingNetwork_ == VideoClip::Network::Primary;
  if (core::Trace::Enabled())
    core::Trace::Emit("video", {{"network", primary ? "primary" : "secondary"},
                                {"stage", "end"},
                                {"result", VideoAdsSettings::OutcomeName(how)}});
  if (primary) {
    // The reward comes before the close event. Skip and Fail look alike here: listeners get only
    // OnAdClosed.
    if (how == VideoEnd::Finish) OnAdRewarded.Raise(AdReward{});
    OnAdClosed.Raise();
    return;
  }
  // Moved out and cleared before the call, so a callback that shows another video can store its
  // own result without it being wiped afterwards.
  ResultCallback result = std::move(secondaryResult_);
  secondaryResult_ = nullptr;
  if (!result) return;
  switch (how) {
    case VideoEnd::Finish:
      result(ShowResult::Finished);
      break;
    case VideoEnd::Skip:
      result(ShowResult::Skipped);
      break;
    case VideoEnd::Fail:
      result(ShowResult::Failed);
      break;
  }
}

void LocalVideoAds::LeaveApplication() {
  if (showing_ && showingNetwork_ == VideoClip::Network::Primary) OnAdLeavingApplication.Raise();
}

}  // namespace platform
