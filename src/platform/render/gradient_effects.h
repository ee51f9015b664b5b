#pragma once
// The four-colour gradient sprite effect and the gradient background.
#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"

namespace platform {

class SpriteRenderer;

// Tints the sibling SpriteRenderer with one colour per corner, faded by Alpha.
class GradientSpriteEffect : public Component {
 public:
  Color topLeft{1, 1, 1, 1}, topRight{1, 1, 1, 1}, bottomLeft{1, 1, 1, 1}, bottomRight{1, 1, 1, 1};
  float Alpha = 1.0f;  // 0..1
  void LateUpdate() override { Apply(); }
  void OnEnable() override { Apply(); }
  void OnDisable() override;
  void Apply();
};

// Fills the whole view of the camera that draws it with a top-to-bottom colour ramp.
class GradientBackground : public Renderer {
 public:
  Color topColor{0.2f, 0.2f, 0.3f, 1};
  Color bottomColor{0.05f, 0.05f, 0.1f, 1};
  void Draw(RenderContext& ctx) override;
  bool CoversViewOpaque() const override;
  void OnDestroy() override;

 private:
  // One colour per row of the target, made again only when the size or the colours change:
  // the software screen fills its rows from them; other renderers copy them as a texture of
  // one texel a row, uploaded only when they need it.
  void MakeRamp(Graphics& g, Color top, Color bottom, int rows);
  void UploadRamp(Graphics& g, int rows);
  bool rampStale_ = true;  // the texture is behind rampPixels_
  TextureId ramp_ = 0;
  TextureId full_ = 0;
  int steady_ = 0;  // frames the colours have rested
  Graphics* owner_ = nullptr;
  std::vector<uint8_t> rampPixels_;
  Color rampTop_{-1, -1, -1, -1}, rampBottom_{-1, -1, -1, -1};
};

}  // namespace platform
