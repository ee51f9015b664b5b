#include "ads/local_video_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void LocalVideoScreen::Awake() {
  // The first screen serves (engine().services()); a later one removes itself.
  if (LocalVideoScreen* live = services().Get<LocalVideoScreen>(); live && live != this) {
    engine().Destroy(gameObject());
    return;
  }
  services().Set<LocalVideoScreen>(this);
  engine().DontDestroyOnLoad(gameObject());
  platform::Ref<LocalVideoScreen> self(this);
  platform::LocalVideoAds::Instance().SetPresenter([self](const platform::VideoClip& clip) {
    if (self)
      self->Present(clip);
    else
      platform::LocalVideoAds::Instance().EndClip(clip.planned);
  });
  if (Root) Root->SetActive(false);
}

void LocalVideoScreen::OnDestroy() {
  if (services().Get<LocalVideoScreen>() != this) return;
  services().Remove<LocalVideoScreen>(this);
  platform::LocalVideoAds::Instance().SetPresenter(nullptr);
  // A clip cut off by the end of the program counts as closed early.
  if (playing_) platform::LocalVideoAds::Instance().EndClip(platform::VideoEnd::Skip);
}

void LocalVideoScreen::Present(const platform::VideoClip& clip) {
  if (playing_) return;
  clip_ = clip;
  playing_ = true;
  elapsed_ = 0;
  savedTimeScale_ = engine().time().timeScale;
  engine().time().timeScale = 0;
  if (Root) Root->SetActive(true);
  // Puts countdown and pictures at second 0 now, so the screen does not open on the last clip's
  // final state.
  Animate();
  play_ = StartSequence(Play(clip));
}

core::Sequence LocalVideoScreen::Play(platform::VideoClip clip) {
  // With the defaults, a planned skip in a 10 s clip comes after 1 s; in a clip of 0.8 s it comes
  // at 0.8 s.
  const double until = clip.planned == platform::VideoEnd::Skip ? std::min(SkipAfter, clip.seconds)
                       : clip.planned == platform::VideoEnd::Fail
                           ? std::min(FailAfter, clip.seconds)
                           : clip.seconds;
  while (elapsed_ < until) co_await core::Wait::Frame();
  // Cleared first, or End would stop the very sequence it is running in.
  play_ = 0;
  End(clip.planned);
}

void LocalVideoScreen::Update() {
  if (!playing_) return;
  // The clip holds timeScale at 0, so scaled time would never move it on.
  elapsed_ += engine().time().unscaledDeltaTime;
  Animate();
}

// A window that closes under the clip gives game time back; the clip keeps it still and hands
// that value back at its end.
void LocalVideoScreen::LateUpdate() {
  if (!playing_ || engine().time().timeScale == 0) return;
  savedTimeScale_ = engine().time().timeScale;
  engine().time().timeScale = 0;
}

void LocalVideoScreen::Animate() {
  const double left = std::max(0.0, clip_.seconds - elapsed_);
  if (Countdown) Countdown->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (Progress)
    Progress->fillAmount = static_cast<float>(std::clamp(elapsed_ / clip_.seconds, 0.0, 1.0));
  // Each picture drifts in, grows and fades to the next: a slide show of the levels' art.
  const std::size_t n = Pictures.size();
  // Four pictures in an 8 s clip get 2 s each: at 5 s the third has a local of 0.5 and is fully
  // visible. An empty list skips the division.
  const double per = n ? clip_.seconds / static_cast<double>(n) : 1.0;
  for (std::size_t i = 0; i < n; ++i) {
    platform::ui::Image* pic = Pictures[i];
    if (!pic) continue;
    const double local = (elapsed_ - per * static_cast<double>(i)) / per;  // 0..1 while it is on
    // Out before the next one comes in: one picture at a time.
    const float a = local < 0 || local > 1 ? 0.0f
                    : local < 0.12         ? static_cast<float>(local / 0.12)
                    : local > 0.88         ? static_cast<float>((1 - local) / 0.12)
                                           : 1.0f;
    pic->color.a = std::clamp(a, 0.0f, 1.0f);
    const float s = 0.85f + 0.25f * static_cast<float>(std::clamp(local, 0.0, 1.0));
    pic->transform().SetLocalScale(glm::vec3(s, s, 1));
    pic->transform().SetLocalEulerZ(static_cast<float>(6.0 * std::sin(local * 3.14159)));
  }
  for (std::size_t i = 0; i < Sparkles.size(); ++i) {
    platform::GameObject* sp = Sparkles[i];
    if (!sp) continue;
    // Each sparkle runs 0.37 of a cycle ahead of the one before; its scale swings between 0.2 and
    // 1.0.
    const double phase = elapsed_ * 0.9 + static_cast<double>(i) * 0.37;
    const float s = 0.6f + 0.4f * static_cast<float>(std::sin(phase * 6.2831853));
    sp->transform().SetLocalScale(glm::vec3(s, s, 1));
  }
}

void LocalVideoScreen::Close() {
  if (!playing_) return;
  End(elapsed_ >= clip_.seconds ? platform::VideoEnd::Finish : platform::VideoEnd::Skip);
}

void LocalVideoScreen::End(platform::VideoEnd how) {
  if (!playing_) return;
  playing_ = false;
  if (play_) StopSequence(play_);
  if (Root) Root->SetActive(false);
  engine().time().timeScale = savedTimeScale_;
  // Comes last, when playing_ is false and game time is back, so whatever the result sets off
  // meets a finished screen.
  platform::LocalVideoAds::Instance().EndClip(how);
}
