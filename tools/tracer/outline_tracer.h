#pragma once
// A picture's silhouette outline, from pixels to a simplified polygon in picture units.
#include <string>
#include <vector>

#include "core/result.h"
#include "level_data.h"
#include "png_image.h"

namespace tracer {

struct TraceSettings {
  int alphaThreshold = 128;        // opaque: alpha above this
  int closeRadius = 6;             // pixels; gaps up to about twice this are closed
  double simplifyTolerance = 1.0;  // pixels, Douglas-Peucker
  float strength = 5;              // degrees, the corner filter of the curve extraction
};

class OutlineTracer {
 public:
  // The largest opaque part's outer outline, counterclockwise, in picture units: the picture
  // is a square of side 1 centred on the origin, y up. `item` names the picture in errors.
  static core::Result<std::vector<Vec2>> Trace(const PngImage& image, const TraceSettings& settings,
                                               const std::string& item);

  // Pixel (y down) -> picture units, and back.
  static Vec2 ToPicture(const PngImage& image, Vec2 pixel);
  static Vec2 ToPixel(const PngImage& image, Vec2 picture);

  static double SignedArea(const std::vector<Vec2>& ring);
  static std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
};

}  // namespace tracer
