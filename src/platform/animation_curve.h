#pragma once
// A float function of time authored as keyframes: cubic Hermite between neighbouring keys,
// held at the first and last value outside them.
#include <cstddef>
#include <vector>

namespace platform {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per time unit) arriving at and leaving the key. An infinite out-tangent (or
  // in-tangent of the next key) holds the value until the next key.
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are kept sorted by time; keys with non-finite times are dropped.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line; with t0 == t1 a single key (t0, v0).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, S-shaped between; with t0 == t1 a single key (t0, v0).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // 0 for a curve without keys; the first key's value for a non-number t.
  float Evaluate(float t) const;

  // Index of the new key, or -1 if a key already sits at that time (or the time is not finite).
  int AddKey(const Keyframe& key);
  // Replaces key `index` and re-sorts; returns its new index, or -1 (nothing changed) when the
  // index is out of range or another key sits at the new time.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void SetKeys(std::vector<Keyframe> keys);

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_[static_cast<size_t>(index)]; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform
