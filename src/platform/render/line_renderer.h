#pragma once
// A polyline with width and colour along it, drawn as a triangle strip with mitred joins.
#include <cstdint>
#include <vector>

#include "platform/animation_curve.h"
#include "platform/gradient.h"
#include "platform/render/renderer.h"

namespace platform {

// Buffers a strip is built in, kept by its renderer so a frame allocates nothing.
struct StripScratch {
  std::vector<Vertex> joints;  // two per point, either side of it
  std::vector<Vertex> out;
  std::vector<int> idx;
  std::vector<uint8_t> seen;  // per segment: whether it may land on the target
  bool keepAll = false;       // every piece drawn, seen or not (what the leaving out is checked by)
};

class LineRenderer : public Renderer {
 public:
  bool loop = false;
  bool useWorldSpace = true;  // else positions are local to the transform
  float startWidth = 0.1f;    // world units
  float endWidth = 0.1f;
  float widthMultiplier = 1.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useGradient = false;  // colorGradient instead of start/end colours
  Gradient colorGradient;
  Sprite texture;  // optional, stretched along the line

  void SetPositions(std::vector<glm::vec3> p) { positions_ = std::move(p); }
  void SetPosition(int i, const glm::vec3& p);
  glm::vec3 GetPosition(int i) const;
  const std::vector<glm::vec3>& positions() const { return positions_; }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(static_cast<std::size_t>(n < 0 ? 0 : n)); }

  void Draw(RenderContext& ctx) override;

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec2> points_;  // on screen, rebuilt every draw
  std::vector<float> widths_;
  std::vector<Color> colors_;
  StripScratch scratch_;
};

// Draws a strip through points with per-point width and colour (shared by lines and trails).
void DrawStrip(RenderContext& ctx, const std::vector<glm::vec2>& pts,
               const std::vector<float>& widths, const std::vector<Color>& colors, bool closed,
               TextureId tex, BlendMode blend);
// The same, built in `scratch`. Pieces wholly off the target are left out.
void DrawStrip(RenderContext& ctx, const std::vector<glm::vec2>& pts,
               const std::vector<float>& widths, const std::vector<Color>& colors, bool closed,
               TextureId tex, BlendMode blend, StripScratch& scratch);

}  // namespace platform
