#pragma once
// A check picture: the level polygon and its outer zones drawn over the picture.
#include <vector>

#include "level_data.h"
#include "png_image.h"

namespace tracer {

class OutlineOverlay {
 public:
  // anchors in world units, scale the level's picture scale, zoneRadius in world units. The
  // start anchor is marked in blue, the others in red; legs are magenta, and the picture's parts
  // outside the outline are hatched in magenta.
  static PngImage Draw(const PngImage& picture, const std::vector<Vec2>& anchors, double scale,
                       double zoneRadius, int point);
};

}  // namespace tracer
