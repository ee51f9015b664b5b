#pragma once
// How well a level's outline follows its picture: the overlap of the anchor polygon and the
// picture's opaque pixels over their union (1 is a perfect fit), and the picture size and
// place that fit the polygon best; and how far the picture sticks out of the outline.
#include <vector>

#include "level_data.h"
#include "png_image.h"

namespace tracer {

class OutlineFit {
 public:
  // Polygon in world units; the picture is a square of side `pictureSize` centred on `centre`.
  static double Score(const PngImage& image, int alphaThreshold, const std::vector<Vec2>& polygon,
                      double pictureSize, Vec2 centre = {});

  // The picture's opaque part outside the polygon: its share of the whole opaque part, and the
  // farthest opaque point outside, as a share of the picture's side. A picture can fit well
  // overall and still poke a leaf or a tail past its path; these catch that. No playable path
  // can wrap a stroke much thinner than its zones (a whisker, an antenna), so the body's reach
  // leaves out strokes thinner than kDetailWidth of the side; the full reach keeps them.
  struct Protrusion {
    double outsideShare = 0;
    double farthest = 0;      // any opaque point
    double bodyFarthest = 0;  // with thin strokes left out
  };
  static constexpr double kDetailWidth = 0.04;
  static Protrusion Protruding(const PngImage& image, int alphaThreshold,
                               const std::vector<Vec2>& polygon, double pictureSize,
                               Vec2 centre = {});

  struct Best {
    double pictureSize = 0;
    double score = 0;
    Vec2 centre;  // where the picture's centre goes, in the polygon's units
  };
  // The picture size in [minSize, maxSize] with the best score (a coarse scan, then a fine one).
  static Best BestSize(const PngImage& image, int alphaThreshold, const std::vector<Vec2>& polygon,
                       double minSize, double maxSize, Vec2 centre = {});

  // The picture's size and centre with the best score: the centre within `maxShift` of the
  // origin on each axis, the size in [minSize, maxSize] but never below the square that holds
  // the polygon (unless that is above maxSize), so the outline stays on the picture.
  static Best BestPlacement(const PngImage& image, int alphaThreshold,
                            const std::vector<Vec2>& polygon, double minSize, double maxSize,
                            double maxShift);
};

}  // namespace tracer
