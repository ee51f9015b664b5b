#pragma once
// How well a level's outline follows its picture: the overlap of the anchor polygon and the
// picture's opaque pixels over their union (1 is a perfect fit), and the picture size that
// fits the polygon best.
#include <vector>

#include "png_image.h"
#include "vec2.h"

namespace tracer {

class OutlineFit {
 public:
  // Polygon in world units; the picture is a square of side `pictureSize` centred on the origin.
  static double Score(const PngImage& image, int alphaThreshold, const std::vector<Vec2>& polygon,
                      double pictureSize);

  struct Best {
    double pictureSize = 0;
    double score = 0;
  };
  // The picture size in [minSize, maxSize] with the best score (a coarse scan, then a fine one).
  static Best BestSize(const PngImage& image, int alphaThreshold, const std::vector<Vec2>& polygon,
                       double minSize, double maxSize);
};

}  // namespace tracer
