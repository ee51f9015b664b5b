/*
 * Stores a picture as one byte per pixel, 0 or 1, and cleans up its shape. Closing and opening are
 * both built from dilation, applied to the mask and to its complement in opposite orders. Dilation
 * thresholds an exact squared distance map, so its cost does not depend on the radius for a given
 * grid size. Each operation returns a new mask and leaves its source unchanged.
 */
#include "silhouette.h"

#include <algorithm>
#include <limits>

namespace tracer {
namespace {

// Squared Euclidean distance transform along one line (lower envelope of parabolas).
// "Far" is a large finite value, so the envelope needs no special cases.
constexpr double kFar = 1e20;

// Sets d[q] to the minimum over p of (q - p)^2 + f[p]. v lists the p whose parabolas form the
// lower envelope, and v[k] is the lowest between z[k] and z[k + 1]. The line needs at least one
// element, v at least n entries and z at least n + 1. For f = {0, far, 0} the middle parabola is
// dropped, the outer two meet at 1, and d becomes {0, 1, 0}.
void DistanceLine(const std::vector<double>& f, std::vector<double>& d, std::vector<int>& v,
                  std::vector<double>& z) {
  const int n = int(f.size());
  const double inf = std::numeric_limits<double>::infinity();
  int k = 0;
  v[0] = 0;
  z[0] = -inf;
  z[1] = inf;
  for (int q = 1; q < n; ++q) {
    double s;
    while (true) {
      const int p = v[k];
      // This is where the parabolas of q and p cross. If that lies at or before the start of p's
      // range, p is nowhere lowest and is popped; z[0] is minus infinity, so the first one stays.
      s = ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p));
      if (s > z[k]) break;
      --k;
    }
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = inf;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    const double dq = q - v[k];
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distance of every pixel to the nearest set pixel.
std::vector<double> SquaredDistanceToSet(const std::vector<std::uint8_t>& bits, int w, int h) {
  std::vector<double> grid(bits.size());
  // With no set pixel the whole grid stays at kFar, so dilating an empty mask by a picture-sized
  // radius sets nothing.
  for (std::size_t i = 0; i < bits.size(); ++i) grid[i] = bits[i] ? 0.0 : kFar;
  const int longest = std::max(w, h);
  std::vector<double> f(longest), d(longest), z(longest + 1);
  std::vector<int> v(longest);
  // DistanceLine takes the line's length from f, so f and d must match the column height here and
  // the row width below. v and z may stay at the longer size.
  f.resize(h);
  d.resize(h);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = grid[std::size_t(y) * w + x];
    DistanceLine(f, d, v, z);
    for (int y = 0; y < h; ++y) grid[std::size_t(y) * w + x] = d[y];
  }
  // The column pass left squared vertical distances; feeding them in as f adds the squared
  // horizontal ones.
  f.resize(w);
  d.resize(w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[x] = grid[std::size_t(y) * w + x];
    DistanceLine(f, d, v, z);
    for (int x = 0; x < w; ++x) grid[std::size_t(y) * w + x] = d[x];
  }
  return grid;
}

}  // namespace

Silhouette::Silhouette(int width, int height)
    : width_(width), height_(height), bits_(std::size_t(width) * height, 0) {}

Silhouette Silhouette::FromAlpha(const PngImage& image, int threshold) {
  Silhouette mask(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) mask.Set(x, y, image.Alpha(x, y) > threshold);
  }
  return mask;
}

std::size_t Silhouette::Count() const {
  return std::size_t(std::count(bits_.begin(), bits_.end(), std::uint8_t{1}));
}

Silhouette Silhouette::Dilated(int radius) const {
  Silhouette out(width_, height_);
  const auto dist = SquaredDistanceToSet(bits_, width_, height_);
  // Comparing squares avoids a root: with radius 2, offset (1, 1) gives 2 <= 4 and is set, while
  // (2, 1) gives 5 and is not.
  const double r2 = double(radius) * radius;
  for (std::size_t i = 0; i < bits_.size(); ++i) out.bits_[i] = dist[i] <= r2 ? 1 : 0;
  return out;
}

Silhouette Silhouette::Closed(int radius) const {
  if (radius <= 0 || width_ == 0) return *this;
  // A border wide enough that dilation is never clipped by the picture's edge.
  const int pad = radius + 1;
  Silhouette padded(width_ + 2 * pad, height_ + 2 * pad);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) padded.Set(x + pad, y + pad, At(x, y));
  }
  Silhouette grown = padded.Dilated(radius);
  // Erosion is the dilation of the background.
  Silhouette background(grown.width_, grown.height_);
  for (std::size_t i = 0; i < grown.bits_.size(); ++i) background.bits_[i] = grown.bits_[i] ? 0 : 1;
  // With radius 2, a 4-pixel gap between two long bars is filled by the growth and stays filled.
  // In a 5-pixel gap the middle column is still background and spreads back over the whole gap.
  Silhouette shrunk = background.Dilated(radius);
  Silhouette out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.Set(x, y, !shrunk.At(x + pad, y + pad));
  }
  return out;
}

Silhouette Silhouette::Opened(int radius) const {
  if (radius <= 0 || width_ == 0) return *this;
  // The padding is empty, so pixels at the picture's edge erode as if the picture went on.
  const int pad = radius + 1;
  Silhouette background(width_ + 2 * pad, height_ + 2 * pad);
  // Everything starts as background, so the border counts as empty once the picture is copied into
  // the middle.
  for (std::size_t i = 0; i < background.bits_.size(); ++i) background.bits_[i] = 1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) background.Set(x + pad, y + pad, !At(x, y));
  }
  const Silhouette eroded = background.Dilated(radius);  // set where the erosion is empty
  Silhouette kept(background.width_, background.height_);
  for (std::size_t i = 0; i < kept.bits_.size(); ++i) kept.bits_[i] = eroded.bits_[i] ? 0 : 1;
  const Silhouette grown = kept.Dilated(radius);
  Silhouette out(width_, height_);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) out.Set(x, y, grown.At(x + pad, y + pad));
  }
  return out;
}

// Flood fill with an explicit stack, so large parts cannot exhaust the call stack.
Silhouette Silhouette::LargestComponent() const {
  std::vector<int> label(bits_.size(), -1);
  std::vector<std::size_t> sizes;
  std::vector<std::size_t> stack;
  for (std::size_t start = 0; start < bits_.size(); ++start) {
    if (!bits_[start] || label[start] >= 0) continue;
    const int id = int(sizes.size());
    std::size_t count = 0;
    stack.assign(1, start);
    // Labelling a pixel when it is pushed, not when it is popped, puts it on the stack only once.
    label[start] = id;
    while (!stack.empty()) {
      const std::size_t i = stack.back();
      stack.pop_back();
      ++count;
      const int x = int(i % width_);
      const int y = int(i / width_);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          // At is false outside the picture, so Index below gets only valid coordinates.
          if (!At(nx, ny)) continue;
          const std::size_t j = Index(nx, ny);
          if (label[j] >= 0) continue;
          label[j] = id;
          stack.push_back(j);
        }
      }
    }
    sizes.push_back(count);
  }
  Silhouette out(width_, height_);
  if (sizes.empty()) return out;
  const int best = int(std::max_element(sizes.begin(), sizes.end()) - sizes.begin());
  for (std::size_t i = 0; i < bits_.size(); ++i) out.bits_[i] = label[i] == best ? 1 : 0;
  return out;
}

}  // namespace tracer
