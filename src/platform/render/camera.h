#pragma once
// Orthographic camera: looks down -z at its transform's position, rolled by its z rotation.
#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/engine.h"
#include "platform/graphics.h"

namespace platform {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;  // half the view height, world units
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
  bool clearBackground = true;
  float depth = 0;             // lower draws first
  unsigned cullingMask = ~0u;  // bit per Renderer::layer
  // Render into this texture instead of the screen (cameras with targets draw first).
  TextureId targetTexture = 0;
  glm::ivec2 targetSize{0, 0};  // pixels; set with SetTarget
  // Only renders into its target when set; RenderSystem clears it after drawing (lets a
  // mini-map redraw only when it changed). Screen cameras always draw.
  bool renderRequested = true;
  bool renderEveryFrame = true;

  void OnEnable() override;
  void OnDisable() override;
  // The render target goes with the camera (one per level load otherwise).
  void OnDestroy() override;

  // Creates (or resizes) the render target through the render system.
  void SetTargetSize(int width, int height);

  // Conversions for a target of `viewport` pixels (the screen when 0).
  glm::mat3 WorldToPixel(glm::vec2 viewport) const;
  glm::vec3 ScreenToWorldPoint(glm::vec2 pixel, glm::vec2 viewport) const;
  glm::vec2 WorldToScreenPoint(const glm::vec3& world, glm::vec2 viewport) const;
  // World-space half extents of the view for a target of that aspect.
  glm::vec2 HalfExtents(glm::vec2 viewport) const;
};

}  // namespace platform
