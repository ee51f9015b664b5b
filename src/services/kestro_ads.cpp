/*
 * Downloads the cross-promotion's text and leaves it in KestroAdsUI::dataWWW. One loader registers
 * itself as the service and outlives scene changes; its Start runs the request as a sequence that
 * waits for the web callback.
 */
#include "services/kestro_ads.h"

#include <cctype>

#include "core/log.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/services.h"
#include "platform/web.h"
#include "services/kestro_ads_ui.h"

void KestroAds::Awake() {
  // The first loader serves (engine().services()); a later one removes itself.
  if (KestroAds* live = services().Get<KestroAds>(); live && live != this) {
    engine().Destroy(gameObject());
    return;
  }
  services().Set<KestroAds>(this);
  engine().DontDestroyOnLoad(gameObject());
}

void KestroAds::Start() {
  // Checked again so that a duplicate already marked for destruction sends no request.
  if (services().Get<KestroAds>() == this) StartSequence(LoadKestroAds());
}

// Accepts the plain 8-4-4-4-12 form in either letter case, without braces. The cast matters:
// isxdigit is undefined for negative char values.
bool KestroAds::IsGuid(const std::string& s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  }
  return true;
}

std::string KestroAds::Address() const {
  platform::Device* device = services().Get<platform::Device>();
  const bool russian = device && device->SystemLanguage() == "Russian";
  return Host + "/api/startscreen/" + KestroId + (russian ? "/rus/" : "/eng/");
}

core::Sequence KestroAds::LoadKestroAds() {
  platform::Web* web = services().Get<platform::Web>();
  if (!web || Host.empty()) co_return;
  // The identifier goes into the path: only the GUID form may.
  if (!IsGuid(KestroId)) {
    core::Log::Error("WWW Error: the promotion identifier \"" + KestroId + "\" is not a GUID");
    co_return;
  }
  // Cleared before the request, so an answer that arrives at once is not lost.
  fetched_ = false;
  platform::WebOptions o;
  o.timeoutSeconds = 15;
  o.maxBytes = 64 * 1024;  // a caption and two addresses
  web->GetText(
      Address(),
      [self = platform::Ref<KestroAds>(this)](const platform::WebResult& r) {
        if (!self) return;
        self->result_ = r;
        self->fetched_ = true;
      },
      o);
  co_await core::Wait::Until([this] { return fetched_; });
  if (!result_.ok) {
    core::Log::Error("WWW Error: " + result_.error);
    co_return;
  }
  // Reached only on success; a failed request leaves the earlier text untouched.
  KestroAdsUI::dataWWW = result_.body;
}
