/*
 * Plays the reaction to a miss and takes it back on a continue. Play arms the shake and flash
 * timers and starts the mark's pulse; LateUpdate then spends the timers frame by frame. The shake
 * is a temporary offset on the camera, added in LateUpdate and removed in the next Update, so it
 * never builds up in the camera's position.
 */
#include "levelplay/miss_answer.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_connector.h"
#include "core/trace.h"
#include "levelplay/accessibility_settings.h"
#include "platform/transform.h"
#include "platform/ui/image.h"

platform::Ref<MissAnswer> MissAnswer::instance;

void MissAnswer::Awake() {
  instance = this;
  if (Mark) Mark->SetActive(false);
  if (Flash) Flash->color.a = 0;
}

void MissAnswer::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void MissAnswer::At(glm::vec3 where) {
  if (MissAnswer* m = instance.get()) m->Play(where);
}

void MissAnswer::Play(glm::vec3 where) {
  // Later misses are ignored until Clear resets the flag.
  if (played_) return;
  played_ = true;
  const bool still = AccessibilitySettings::ReducedMotion(services());
  if (Mark) {
    // The mark keeps its own z, so only its place in the plane follows the checkpoint.
    Mark->transform().SetPosition(glm::vec3(where.x, where.y, Mark->transform().position().z));
    Mark->SetActive(true);
    StopSequence(pulse_);
    pulse_ = StartSequence(Pulse());
  }
  // Reduced motion zeroes both timers, while the mark and the sound still come.
  shake_ = still ? 0.0f : ShakeSeconds;
  flash_ = still ? 0.0f : FlashSeconds;
  if (Sound >= 0) SoundConnector::PlaySoundStatic(Sound);
  if (core::Trace::Enabled())
    core::Trace::Emit("miss_answer",
                      {{"x", where.x}, {"y", where.y}, {"shake", !still}, {"flash", !still}});
}

void MissAnswer::Clear() {
  played_ = false;
  // Pulse has no end of its own while the mark exists, so it must be stopped here.
  StopSequence(pulse_);
  if (Mark) Mark->SetActive(false);
}

// The offset of the last frame comes off before anything moves the camera again.
void MissAnswer::Update() {
  if (CameraTransform && offset_ != glm::vec3(0.0f))
    CameraTransform->SetPosition(CameraTransform->position() - offset_);
  offset_ = glm::vec3(0.0f);
}

// After the camera has followed: the shake rides on top of where it put itself.
void MissAnswer::LateUpdate() {
  const float dt = static_cast<float>(time().unscaledDeltaTime);
  if (shake_ > 0 && CameraTransform) {
    const float k = shake_ / ShakeSeconds;
    const float t = static_cast<float>(time().realtimeSinceStartup);
    // Two different frequencies keep the shake from running along one straight line. The square
    // makes it die away quickly: at half time k is 0.5 and a size of 0.09 is down to 0.0225.
    offset_ = glm::vec3(std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f), 0) * ShakeSize * k * k;
    CameraTransform->SetPosition(CameraTransform->position() + offset_);
    shake_ = std::max(0.0f, shake_ - dt);
  }
  if (Flash) {
    // Fades in a straight line from FlashAlpha: with 0.15 of 0.3 s left, 0.32 becomes 0.16.
    Flash->color.a = flash_ > 0 ? FlashAlpha * flash_ / FlashSeconds : 0.0f;
    flash_ = std::max(0.0f, flash_ - dt);
  }
}

// The mark breathes while the loss plays out, so the eye finds it.
core::Sequence MissAnswer::Pulse() {
  float t = 0;
  while (Mark) {
    // The setting is read each frame, so a change takes hold at once; otherwise the scale swings
    // between 0.88 and 1.12.
    const float s =
        AccessibilitySettings::ReducedMotion(services()) ? 1.0f : 1.0f + 0.12f * std::sin(t * 7.0f);
    Mark->transform().SetLocalScale(glm::vec3(s, s, 1));
    co_await core::Wait::Frame();
    t += static_cast<float>(time().unscaledDeltaTime);
  }
}
