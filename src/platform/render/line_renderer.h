#pragma once
// A polyline with width and colour along it, drawn as a triangle strip with mitred joins.
#include <vector>

#include "platform/animation_curve.h"
#include "platform/gradient.h"
#include "platform/render/renderer.h"

namespace platform {

class LineRenderer : public Renderer {
 public:
  bool loop = false;
  bool useWorldSpace = true;  // else positions are local to the transform
  float startWidth = 0.1f;    // world units
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useGradient = false;   // colorGradient instead of start/end colours
  Gradient colorGradient;
  Sprite texture;             // optional, stretched along the line

  void SetPositions(std::vector<glm::vec3> p) { positions_ = std::move(p); }
  void SetPosition(int i, const glm::vec3& p);
  glm::vec3 GetPosition(int i) const;
  const std::vector<glm::vec3>& positions() const { return positions_; }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }

  void Draw(RenderContext& ctx) override;

 private:
  std::vector<glm::vec3> positions_;
};

// Draws a strip through points with per-point width and colour (shared by lines and trails).
void DrawStrip(RenderContext& ctx, const std::vector<glm::vec2>& pts, const std::vector<float>& widths,
               const std::vector<Color>& colors, bool closed, TextureId tex, BlendMode blend);

}  // namespace platform
