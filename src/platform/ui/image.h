#pragma once
// A UI picture: simple, nine-sliced or filled (bars, radial timers).
#include <vector>

#include "platform/ui/graphic.h"

namespace platform::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // fillOrigin per method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  // Radial360 0 bottom, 1 right, 2 top, 3 left.
  Sprite sprite;               // empty: a plain coloured rect
  glm::vec4 border{0.0f};      // nine-slice borders: left, bottom, right, top, texture pixels
  float pixelsPerUnit = 1.0f;  // texture pixels per canvas unit for the borders
  Type type = Type::Simple;
  bool preserveAspect = false;  // Simple: fit the texture's aspect inside the rect
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;    // 0..1
  bool fillClockwise = true;  // Radial360

  void Draw(DrawContext& ctx) override;
  // Sizes the rect to the texture (pixels / pixelsPerUnit); needs the UI system's graphics.
  void SetNativeSize();
  // Triangles in own space for the rect (canvas units) and texture size (pixels, 0 unknown).
  std::vector<UIVertex> BuildMesh(const Rect& rect, glm::vec2 textureSize) const;

 private:
  // A picture that stands still (a charge ring) is drawn again from the pixels it covers.
  SolidRuns solidRuns_;
  TexelRuns texelRuns_;
  std::vector<Vertex> screen_;
};

}  // namespace platform::ui
