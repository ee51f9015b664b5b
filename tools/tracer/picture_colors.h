#pragma once
// The two gradient colours of a level, taken from its picture.
#include <string>
#include <utility>

#include "png_image.h"

namespace tracer {

class PictureColors {
 public:
  // The most common colour of the opaque pixels, and the most common one clearly different
  // from it (a darker shade of the first when the picture has a single colour), "#RRGGBBAA".
  static std::pair<std::string, std::string> Dominant(const PngImage& image);
};

}  // namespace tracer
