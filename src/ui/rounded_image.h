#pragma once
// A flat UI shape with rounded corners: panels and buttons, pills (radius of half the height),
// discs and rings (outline only). Drawn as geometry, so it stays sharp at any screen size.
#include <vector>

#include "platform/graphics.h"
#include "platform/solid_runs.h"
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

 private:
  // The shape is the same frame after frame (a HUD panel): its mesh is made again only when
  // its rect or look changes, and its pixels are kept as runs while it stays on screen.
  struct MeshKey {
    platform::ui::Rect rect;
    float radius = 0, outline = 0;
    int segments = 0;
    bool operator==(const MeshKey& o) const {
      return rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
             rect.height == o.rect.height && radius == o.radius && outline == o.outline &&
             segments == o.segments;
    }
  };
  MeshKey meshKey_{{0, 0, -1, -1}};
  std::vector<platform::ui::UIVertex> mesh_;
  std::vector<platform::Vertex> screen_;
  platform::SolidRuns runs_;
};
