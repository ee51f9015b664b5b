#include "ui/rewarded_video.h"

namespace {
std::function<bool()>& Query() {
  static std::function<bool()> q;
  return q;
}
}  // namespace

bool RewardedVideo::IsReady() { return Query() ? Query()() : false; }

void RewardedVideo::SetReadyQuery(std::function<bool()> query) { Query() = std::move(query); }
