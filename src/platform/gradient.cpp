/*
 * Evaluates a colour at a time in 0..1 from two independent key lists, one for red, green and blue
 * and one for alpha. SetKeys clamps and sorts the keys, and Evaluate depends on that order: Locate
 * picks the pair around the time and Mix blends it.
 */
#include "platform/gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

// NaN is tested first because clamp's comparisons would let it through, and a NaN time would break
// the ordering the sort needs.
float ClampTime(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

// Index i of the key pair [i, i+1] around t and the fraction between them; keys are sorted.
template <typename Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float t) {
  if (t <= keys.front().time) return {0, 0.0f};
  if (t >= keys.back().time) return {keys.size() - 1, 0.0f};
  // Here t lies strictly between the first and last times, so the walk stops before the last key
  // and span is positive. Keys at 0, 0.5 and 1 with t = 0.75 give i = 1 and a fraction of 0.5.
  size_t i = 0;
  while (keys[i + 1].time <= t) ++i;
  const float span = keys[i + 1].time - keys[i].time;
  return {i, (t - keys[i].time) / span};
}

float Mix(float a, float b, float f) { return a + (b - a) * f; }

}  // namespace

Gradient::Gradient()
    : Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys,
                   std::vector<GradientAlphaKey> alphaKeys) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  for (auto& k : colorKeys) k.time = ClampTime(k.time);
  for (auto& k : alphaKeys) k.time = ClampTime(k.time);
  const auto earlier = [](const auto& a, const auto& b) { return a.time < b.time; };
  std::stable_sort(colorKeys.begin(), colorKeys.end(), earlier);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), earlier);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
  t = ClampTime(t);
  Color out = Color::White();
  if (!colorKeys_.empty()) {
    const auto [i, f] = Locate(colorKeys_, t);
    const Color& a = colorKeys_[i].color;
    // Locate can return the last index, which has no next key; the min then blends that key with
    // itself.
    const Color& b = colorKeys_[std::min(i + 1, colorKeys_.size() - 1)].color;
    out.r = Mix(a.r, b.r, f);
    out.g = Mix(a.g, b.g, f);
    out.b = Mix(a.b, b.b, f);
  }
  if (!alphaKeys_.empty()) {
    const auto [i, f] = Locate(alphaKeys_, t);
    out.a = Mix(alphaKeys_[i].alpha, alphaKeys_[std::min(i + 1, alphaKeys_.size() - 1)].alpha, f);
  }
  return out;
}

}  // namespace platform
