#pragma once
// A picture's opaque pixels sampled on a square grid in world units, with per-row running
// counts, so the overlap of a polygon and the picture costs one pass over the rows: fast
// enough for the outline refiner to try thousands of anchor moves.
#include <cstdint>
#include <vector>

#include "level_data.h"
#include "png_image.h"
#include "silhouette.h"

namespace tracer {

class SilhouetteGrid {
 public:
  // The picture is a square of side `pictureSize` centred on `centre`; the grid covers
  // [-extent, extent] on both axes with `cells` cells a side. Polygon parts past the grid are
  // not counted.
  SilhouetteGrid(const PngImage& image, int alphaThreshold, double pictureSize, Vec2 centre,
                 double extent, int cells);
  SilhouetteGrid(const Silhouette& mask, double pictureSize, Vec2 centre, double extent, int cells);

  struct Overlap {
    long inside = 0;              // cells inside the polygon
    long opaque = 0;              // opaque cells of the picture
    long both = 0;                // opaque cells inside the polygon
    double Score() const;         // intersection over union
    double OutsideShare() const;  // share of the opaque cells outside the polygon
  };
  Overlap Measure(const std::vector<Vec2>& polygon) const;

  // The farthest an opaque cell's centre lies outside the polygon, in world units (0 when
  // none is outside). Quick: only the ends and the middle of each row's outside stretch
  // are measured, a close lower bound that is cheap enough for a search.
  double FarthestOutside(const std::vector<Vec2>& polygon, bool quick = false) const;

  double Extent() const { return extent_; }

 private:
  // Cells [first, last) of row j whose centres the polygon holds, as even-odd spans.
  void Spans(const std::vector<Vec2>& polygon, int j, std::vector<double>& xs,
             std::vector<int>& spans) const;

  double extent_;
  int cells_;
  double cell_;
  long opaque_ = 0;
  std::vector<std::uint8_t> opaqueAt_;  // row-major, row 0 at the top
  std::vector<int> rowSums_;            // (cells_ + 1) per row: opaque cells left of i
  std::vector<std::vector<int>> runs_;  // per row: [first, last) of each opaque run
};

}  // namespace tracer
