/*
 * Picks two colours from a histogram of the nearly opaque pixels. The bins are coarse but also sum
 * the exact channel values, so each result is an average of real pixels. Once the bins are sorted
 * by count, the fullest gives the first colour and the next one far enough away gives the second.
 */
#include "picture_colors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tracer {
namespace {

struct Bin {
  std::size_t count = 0;
  double r = 0, g = 0, b = 0;
  std::size_t index = 0;
};

std::string Hex(double r, double g, double b) {
  auto clamp = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02XFF", clamp(r), clamp(g), clamp(b));
  return buf;
}

}  // namespace

std::pair<std::string, std::string> PictureColors::Dominant(const PngImage& image) {
  // 4 bits per channel: shades of one flat colour fall into one bin.
  std::vector<Bin> bins(4096);
  for (std::size_t i = 0; i < bins.size(); ++i) bins[i].index = i;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.Pixel(x, y);
      if (p[3] < 200) continue;
      // The high four bits of each channel form the index: (255, 128, 16) gives 15 * 256 + 8 * 16
      // + 1 = 3969.
      Bin& bin = bins[(p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4)];
      ++bin.count;
      bin.r += p[0];
      bin.g += p[1];
      bin.b += p[2];
    }
  }
  std::sort(bins.begin(), bins.end(), [](const Bin& a, const Bin& b) {
    return a.count != b.count ? a.count > b.count : a.index < b.index;
  });
  if (bins[0].count == 0) return {"#FFFFFFFF", "#BFBFBFFF"};
  auto mean = [](const Bin& b) {
    return std::array<double, 3>{b.r / b.count, b.g / b.count, b.b / b.count};
  };
  const auto first = mean(bins[0]);
  // Counts only fall from here, so the search ends at the first bin below a fiftieth of the
  // fullest: with 1000 pixels there, 20 are enough.
  for (std::size_t i = 1; i < bins.size() && bins[i].count * 50 >= bins[0].count; ++i) {
    const auto c = mean(bins[i]);
    const double d = std::hypot(c[0] - first[0], c[1] - first[1], c[2] - first[2]);
    if (d > 80) return {Hex(first[0], first[1], first[2]), Hex(c[0], c[1], c[2])};
  }
  return {Hex(first[0], first[1], first[2]),
          Hex(first[0] * 0.65, first[1] * 0.65, first[2] * 0.65)};
}

}  // namespace tracer
