#pragma once
// A flat UI shape with rounded corners: panels and buttons, pills (radius of half the height),
// discs and rings (outline only). Drawn as geometry, so it stays sharp at any screen size.
#include <vector>

#include "platform/ui/graphic.h"

class RoundedImage : public platform::ui::Graphic {
 public:
  float radius = 24.0f;    // canvas units; clamped to half the shorter side
  float outline = 0.0f;    // 0 fills the shape; otherwise the ring's thickness, canvas units
  int cornerSegments = 8;  // triangles per corner

  void Draw(platform::ui::DrawContext& ctx) override;
  // Triangles of the shape inside `rect` (own space), also used by hit tests.
  std::vector<platform::ui::UIVertex> BuildMesh(const platform::ui::Rect& rect) const;
  bool HitTest(glm::vec2 local) const override;
};
