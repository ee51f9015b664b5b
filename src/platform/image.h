#pragma once
// CPU-side RGBA8 pictures: PNG load/save and a difference measure for screenshot checks.
#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/color.h"

namespace platform {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row-major, 4 bytes per pixel, no padding

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  Color PixelColor(int x, int y) const;
};

core::Result<Image> LoadPng(const std::string& path);
core::Result<void> SavePng(const Image& image, const std::string& path);

// Mean absolute difference per channel, 0 (same) .. 1; images of different sizes give 1.
double ImageDifference(const Image& a, const Image& b);

}  // namespace platform
