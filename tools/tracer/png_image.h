#pragma once
// RGBA8 picture read from and written to PNG files (libpng's simplified API).
#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"

namespace tracer {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row-major, 4 bytes per pixel

  std::uint8_t Alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
  std::uint8_t* Pixel(int x, int y) { return &rgba[(std::size_t(y) * width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }

  static core::Result<PngImage> Load(const std::string& path);
  core::Result<void> Save(const std::string& path) const;
};

}  // namespace tracer
