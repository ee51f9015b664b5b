#pragma once
// Binary mask of a picture's opaque pixels, with the clean-up the outline tracer needs.
#include <cstdint>
#include <vector>

#include "png_image.h"

namespace tracer {

class Silhouette {
 public:
  Silhouette() = default;
  Silhouette(int width, int height);

  // Pixels whose alpha is above the threshold.
  static Silhouette FromAlpha(const PngImage& image, int threshold);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[Index(x, y)] != 0;
  }
  void Set(int x, int y, bool on) { bits_[Index(x, y)] = on ? 1 : 0; }
  std::size_t Count() const;

  // Morphological closing with a disc: gaps narrower than about 2 * radius fill in, so
  // whiskers, fins and legs join the body. Works as if the picture had an empty border.
  Silhouette Closed(int radius) const;

  // Morphological opening with a disc: strokes narrower than about 2 * radius (whiskers,
  // antennae, strings) go, the body stays as it was. The picture's edge counts as empty.
  Silhouette Opened(int radius) const;

  // The 8-connected part with the most pixels (the first in scan order on a tie).
  Silhouette LargestComponent() const;

 private:
  std::size_t Index(int x, int y) const { return std::size_t(y) * width_ + x; }
  // Pixels within radius of a set pixel become set.
  Silhouette Dilated(int radius) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bits_;
};

}  // namespace tracer
