/*
 * Reads PNG files into a tightly packed RGBA buffer and writes that buffer back, reporting
 * libpng's message on failure.
 */
#include "png_image.h"

#include <png.h>

#include <cstring>

namespace tracer {

core::Result<PngImage> PngImage::Load(const std::string& path) {
  png_image info;
  std::memset(&info, 0, sizeof info);
  // libpng requires a zeroed structure with its version set before the first call.
  info.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&info, path.c_str())) {
    return core::Fail(path + ": cannot read PNG (" + info.message + ")");
  }
  // Asking for RGBA here makes libpng convert other colour types while decoding, and
  // PNG_IMAGE_SIZE below depends on this format.
  info.format = PNG_FORMAT_RGBA;
  PngImage image;
  image.width = int(info.width);
  image.height = int(info.height);
  image.rgba.resize(PNG_IMAGE_SIZE(info));
  if (!png_image_finish_read(&info, nullptr, image.rgba.data(), 0, nullptr)) {
    std::string reason = info.message;
    png_image_free(&info);
    return core::Fail(path + ": cannot decode PNG (" + reason + ")");
  }
  if (image.width <= 0 || image.height <= 0) return core::Fail(path + ": empty PNG");
  return image;
}

// The buffer must hold width * height * 4 bytes: the row stride of 0 tells libpng that the rows
// are packed without gaps.
core::Result<void> PngImage::Save(const std::string& path) const {
  png_image info;
  std::memset(&info, 0, sizeof info);
  info.version = PNG_IMAGE_VERSION;
  info.width = png_uint_32(width);
  info.height = png_uint_32(height);
  info.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&info, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    return core::Fail(path + ": cannot write PNG (" + info.message + ")");
  }
  return {};
}

}  // namespace tracer
