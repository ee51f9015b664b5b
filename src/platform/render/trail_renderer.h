#pragma once
// A fading ribbon behind a moving object: samples its position over scaled time. Its points
// outlive a disable (they age as usual); Clear drops them.
#include <deque>

#include "platform/gradient.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"

namespace platform {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;        // seconds a point lives
  float startWidth = 0.1f;  // world units, at the head
  float endWidth = 0.0f;
  float widthMultiplier = 1.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  bool useGradient = false;
  Gradient colorGradient;
  bool emitting = true;
  float minVertexDistance = 0.02f;  // world units between samples

  void Clear() { points_.clear(); }
  // Appends a point as if the object had just passed it (rebuilding a trail after a respawn).
  void AddPosition(const glm::vec3& position);
  void AddPositions(const std::vector<glm::vec3>& positions);
  int positionCount() const { return static_cast<int>(points_.size()); }
  void LateUpdate() override;
  void Draw(RenderContext& ctx) override;

 private:
  struct Point {
    glm::vec3 pos;
    double born;
  };
  // The whole trail lands off the target (tested on its points' box, before drawing).
  bool OffTarget(const RenderContext& ctx) const;

  std::deque<Point> points_;
  // Rebuilt every draw, kept so a frame allocates nothing.
  std::vector<glm::vec2> drawPoints_;
  std::vector<float> widths_;
  std::vector<Color> colors_;
  StripScratch scratch_;
};

}  // namespace platform
