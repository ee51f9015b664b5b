#pragma once
// A colour over 0..1 (particle colour over lifetime, background cycles): colour keys give
// red, green and blue, alpha keys give alpha, each blended linearly between its keys.
#include <vector>

#include "platform/color.h"

namespace platform {

struct GradientColorKey {
  Color color;  // its alpha is not used
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

class Gradient {
 public:
  // Opaque white: one white key and one alpha-1 key at each end.
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

  // Times are clamped to 0..1 (a non-number becomes 0) and the keys sorted, stable for equal
  // times. Without colour keys the colour is white; without alpha keys alpha is 1.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

  // Before the first key its value, after the last key that one's.
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace platform
