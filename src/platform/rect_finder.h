#pragma once
// Finds the axis-aligned rectangles hidden in triangle lists. A software rasteriser walks every
// triangle's bounding box (and for blending, through a scratch surface of that size), so a
// rectangle is far cheaper as a fill or a blit than as two triangles.
#include <cstdint>

#include <glm/vec2.hpp>

namespace platform {

// A vertex as the renderer takes it: pixels, colour bytes, texture coordinates 0..1.
struct RectVertex {
  glm::vec2 pos;
  uint8_t rgba[4];
  glm::vec2 uv;
};

// Whole pixels a rectangle covers (pixel centres inside it) and, for a textured one, the texel
// rectangle it shows.
struct FoundRect {
  int x = 0, y = 0, w = 0, h = 0;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  uint8_t rgba[4] = {255, 255, 255, 255};
};

class RectFinder {
 public:
  // Two triangles (six vertices) that together are one axis-aligned rectangle of one colour.
  // With a texture of `texSize` texels the uv must map it upright onto whole texels, and the
  // rectangle must cover the same number of pixels as texels whenever `exactScale` is asked
  // for. False for anything else (the caller keeps the triangles).
  static bool Find(const RectVertex* six, glm::ivec2 texSize, bool textured, bool exactScale,
                   FoundRect& out);
  // Pixel span [lo, hi) covering the centres of the pixels inside [a, b).
  static void Span(float a, float b, int& lo, int& hi);
};

}  // namespace platform
