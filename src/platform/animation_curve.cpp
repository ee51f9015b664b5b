/*
 * Keeps keyframes sorted by time and turns a time into a value. SetKeys, AddKey and MoveKey all
 * preserve that order, because the binary searches in Evaluate and AddKey depend on it. Evaluate
 * holds the end values outside the key range and blends the two surrounding keys inside it.
 */
#include "platform/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace platform {
namespace {

bool Earlier(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  std::erase_if(keys, [](const Keyframe& k) { return !std::isfinite(k.time); });
  // Keys sharing a time stay in the order given and act as a jump: with times 0, 1, 1, 2,
  // Evaluate(1) reads the third key, while times just below 1 approach the second.
  std::stable_sort(keys.begin(), keys.end(), Earlier);
  keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve(std::vector<Keyframe>{{t0, v0, 0.0f, 0.0f}});
  const float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve(std::vector<Keyframe>{{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve(std::vector<Keyframe>{{t0, v0, 0.0f, 0.0f}});
  return AnimationCurve(std::vector<Keyframe>{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return Linear(t0, value, t1, value);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (std::isnan(t) || t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // keys_[i-1].time <= t < keys_[i].time, so the segment has a positive length.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                     [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& k0 = *std::prev(next);
  const Keyframe& k1 = *next;
  // Must come before the blend, where an infinite slope times a zero weight would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  // Slopes are per time unit but s runs from 0 to 1, so they are scaled by the segment length.
  // Linear(0, 0, 2, 10) has slope 5, both become 10, and at t = 1 the sum is 1.25 + 5 - 1.25 = 5.
  const float m0 = k0.outTangent * dt, m1 = k1.inTangent * dt;
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
         (s3 - s2) * m1;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  if (!std::isfinite(key.time)) return -1;
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, Earlier);
  if (at != keys_.end() && at->time == key.time) return -1;
  // The index is taken before the insert: it may reallocate and invalidate every iterator.
  const auto index = std::distance(keys_.begin(), at);
  keys_.insert(at, key);
  return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length() || !std::isfinite(key.time)) return -1;
  // Rules out a refusal by AddKey before the erase; a failure after it would lose the key.
  for (int i = 0; i < length(); ++i) {
    if (i != index && keys_[static_cast<size_t>(i)].time == key.time) return -1;
  }
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

}  // namespace platform
