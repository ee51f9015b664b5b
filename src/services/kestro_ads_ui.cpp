/*
 * Turns the promotion answer into a pulsing menu button and a link. Start hides the button and
 * runs two sequences side by side: Data waits for the shared string, parses it and passes its
 * fields through SetData to LoadImage, while Pulse rescales the button every frame. The button
 * appears only when the picture request has ended, whether it brought a picture or not.
 */
#include "services/kestro_ads_ui.h"

#include <cmath>

#include "audio/sound_connector.h"
#include "core/log.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/json.h"
#include "platform/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/dorvik_window.h"

// Static, so the answer outlives any one component: an instance started later finds it already
// filled and goes on without waiting.
std::string KestroAdsUI::dataWWW;

namespace {

void Show(platform::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

float PingPong(float t, float length) {
  // Negative times count as 0. With length 1, t = 1.25 gives m = 1.25 and returns 0.75, and t =
  // 2.5 wraps to 0.5.
  const float m = std::fmod(std::max(0.0f, t), 2 * length);
  return m <= length ? m : 2 * length - m;
}

}  // namespace

void KestroAdsUI::Start() {
  if (ButtonImage) Show(ButtonImage->gameObject(), false);
  Show(AD, false);
  if (Name) Name->text.clear();
  StartSequence(Data());
  StartSequence(Pulse());
}

void KestroAdsUI::OnDestroy() {
  // A handle of 0 means that no request is pending; the callback resets it on completion.
  if (platform::Web* web = services().Get<platform::Web>(); web && imageRequest_)
    web->Cancel(imageRequest_);
}

core::Sequence KestroAdsUI::Data() {
  while (dataWWW.empty()) co_await core::Wait::Frame();
  auto parsed = platform::ParseJson(dataWWW, "promotion answer");
  if (!parsed || !parsed.value().is_object()) {
    core::Log::Error("WWW Error: " +
                     (parsed ? std::string("promotion answer: not an object") : parsed.error()));
    co_return;
  }
  const platform::Json& j = parsed.value();
  // A missing field becomes an empty string: no caption, a link that does nothing when clicked, or
  // no picture request.
  SetData(platform::JsonString(j, "caption").value_or(""),
          platform::JsonString(j, "url").value_or(""),
          platform::JsonString(j, "image").value_or(""));
}

core::Sequence KestroAdsUI::Pulse() {
  for (;;) {
    // At scaleSpeed 1 one full swing takes two seconds of game time, one up the curve and one back
    // down.
    const float s = ScaleCurve.Evaluate(PingPong(static_cast<float>(time().time) * scaleSpeed, 1));
    if (ButtonImage) ButtonImage->transform().SetLocalScale({s, s, s});
    co_await core::Wait::Frame();
  }
}

void KestroAdsUI::SetData(const std::string& caption, const std::string& url,
                          const std::string& image) {
  if (Name) Name->text = caption;
  URL = url;
  StartSequence(LoadImage(image));
}

core::Sequence KestroAdsUI::LoadImage(std::string address) {
  platform::Web* web = services().Get<platform::Web>();
  imageDone_ = false;
  if (web && !PictureFolder.empty() && !address.empty()) {
    platform::WebOptions o;
    o.timeoutSeconds = 15;
    o.maxBytes = 2 * 1024 * 1024;
    // The callback can come after the component is gone, so it holds a checked reference instead
    // of a bare pointer.
    platform::Ref<KestroAdsUI> self(this);
    imageRequest_ = web->GetFile(
        address, PictureFolder + "/promotion.png",
        [self](const platform::WebResult& r) {
          if (!self) return;
          self->imageResult_ = r;
          self->imageDone_ = true;
          self->imageRequest_ = 0;
        },
        o);
    co_await core::Wait::Until([this] { return imageDone_; });
  } else {
    imageResult_ = {};
    imageResult_.error = address.empty() ? "the promotion has no picture" : "no web service";
  }
  if (!imageResult_.ok) {
    core::Log::Error("WWW Error: " + imageResult_.error);
  } else if (ButtonImage) {
    // Clears the old sprite first, so that nothing but the new path and pivot is carried on.
    ButtonImage->sprite = {};
    ButtonImage->sprite.path = imageResult_.path;
    ButtonImage->sprite.pivot = {0, 0};
  }
  // Also reached after a failed load; the button then keeps the sprite it had before.
  if (ButtonImage) Show(ButtonImage->gameObject(), true);
  Show(AD, true);
  if (Image && ButtonImage) Image->sprite = ButtonImage->sprite;
}

void KestroAdsUI::OnClick_OpenLinkWindow() {
  SoundConnector::PlaySoundStatic(0);
  if (AdsWindow) AdsWindow->Open(1);
}

// The window's two buttons are the kit's, which click by themselves: no second click here.
void KestroAdsUI::OnClick_CloseLinkWindow() {
  if (AdsWindow) AdsWindow->Close(1);
}

void KestroAdsUI::OnClick_KestroLink() {
  // The device opens http and https addresses only; anything else is refused and logged.
  if (platform::Device* device = services().Get<platform::Device>(); device && !URL.empty())
    device->OpenURL(URL);
  if (AdsWindow) AdsWindow->Close(1);
}
