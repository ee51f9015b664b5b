#include "levelplay/tap_timing_offset.h"

#include "levelplay/accessibility_settings.h"
#include "platform/physics2d.h"
#include "platform/services.h"
#include "platform/transform.h"

namespace {
// A jump this long between frames is a respawn or a placement, not a run: the trail restarts.
constexpr float kJump = 1.0f;
}  // namespace

void TapTimingOffset::Awake() {
  if (!Collider) Collider = GetComponent<platform::Collider2D>();
  Offset = static_cast<float>(AccessibilitySettings::TapTimingOffsetMs(services())) / 1000.0f;
}

void TapTimingOffset::LateUpdate() {
  if (!Collider || Offset <= 0) return;
  const double now = time().time;
  const glm::vec2 at(transform().position());
  if (!samples_.empty() && glm::length(at - samples_.back().pos) > kJump) samples_.clear();
  if (samples_.empty() || samples_.back().pos != at) samples_.push_back({now, at});
  // Keep one sample older than the offset to interpolate from.
  while (samples_.size() > 2 && samples_[1].time <= now - Offset) samples_.pop_front();
  // A dot that stood still longer than the offset is judged where it stands.
  glm::vec2 judged = samples_.back().pos;
  const double target = now - Offset;
  if (samples_.front().time >= target) judged = samples_.front().pos;
  for (std::size_t i = 1; i < samples_.size(); ++i) {
    if (samples_[i].time < target || samples_[i - 1].time > target) continue;
    const Sample& a = samples_[i - 1];
    const Sample& b = samples_[i];
    const double span = b.time - a.time;
    const float k = span > 0 ? static_cast<float>((target - a.time) / span) : 1.0f;
    judged = glm::mix(a.pos, b.pos, glm::clamp(k, 0.0f, 1.0f));
    break;
  }
  Collider->offset = judged - at;
}

glm::vec2 TapTimingOffset::JudgedPosition() const {
  return glm::vec2(transform().position()) + (Collider ? Collider->offset : glm::vec2(0.0f));
}
