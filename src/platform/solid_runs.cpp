#include "platform/solid_runs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/blend_kernels.h"
#include "platform/graphics.h"
#include "platform/soft_raster.h"

namespace platform {

namespace {

// The span drawer's blend of one colour over a row, to the bit: `src` holds c * a per channel
// in the pixels' byte order (alpha's source taken as 255).
void BlendRow(uint8_t* p, int n, const uint16_t src[4], uint16_t inv) {
  static const blend::Kernels& kernels = blend::Drawing();
  kernels.colourRun(p, n, src, inv);
}

void FillRow(uint8_t* p, int n, uint32_t word) {
  for (int i = 0; i < n; ++i) std::memcpy(p + std::size_t(i) * 4, &word, 4);
}

// Far past any screen, or not a number: such positions are left to the triangles.
bool Usable(const RectVertex* tris, int count) {
  for (int i = 0; i < count; ++i)
    if (!(std::abs(tris[i].pos.x) < 1.0e6f) || !(std::abs(tris[i].pos.y) < 1.0e6f)) return false;
  return true;
}

}  // namespace

uint64_t SolidRuns::Hash(const RectVertex* tris, int count, glm::ivec2 size) {
  // Word by word: this runs every frame for a shape on the move.
  uint64_t h = 1469598103934665603ull ^ (uint64_t(uint32_t(size.x)) << 32 | uint32_t(size.y));
  for (int i = 0; i < count; ++i) {
    uint64_t w;
    std::memcpy(&w, &tris[i].pos, sizeof w);
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
  }
  return h;
}

bool SolidRuns::Holds(const RectVertex* tris, int count, glm::ivec2 size) const {
  if (!built_ || size != size_ || key_.size() != std::size_t(count)) return false;
  for (int i = 0; i < count; ++i)
    if (tris[i].pos != key_[std::size_t(i)]) return false;
  return true;
}

bool SolidRuns::Holds(const Vertex* vertices, int count, glm::vec2 offset, glm::ivec2 size) const {
  if (!built_ || size != size_ || key_.size() != std::size_t(count)) return false;
  for (int i = 0; i < count; ++i)
    if (vertices[i].pos - offset != key_[std::size_t(i)]) return false;
  return true;
}

bool SolidRuns::Repeated(const RectVertex* tris, int count, glm::ivec2 size) {
  const uint64_t h = Hash(tris, count, size);
  const bool same = h == lastHash_;
  lastHash_ = h;
  return same;
}

void SolidRuns::Clear() {
  built_ = false;
  std::vector<Run>().swap(runs_);
  std::vector<glm::vec2>().swap(key_);
}

void SolidRuns::Build(const RectVertex* tris, int count, glm::ivec2 size,
                      std::vector<uint8_t>& scratch) {
  Clear();
  count -= count % 3;
  if (count <= 0 || size.x <= 0 || size.y <= 0 || !Usable(tris, count)) return;
  key_.reserve(std::size_t(count));
  float xlo = tris[0].pos.x, xhi = xlo, ylo = tris[0].pos.y, yhi = ylo;
  for (int i = 0; i < count; ++i) {
    key_.push_back(tris[i].pos);
    xlo = std::min(xlo, tris[i].pos.x), xhi = std::max(xhi, tris[i].pos.x);
    ylo = std::min(ylo, tris[i].pos.y), yhi = std::max(yhi, tris[i].pos.y);
  }
  size_ = size;
  built_ = true;
  // Only the rows the shape can reach are drawn, moved up by a whole number of rows: taking a
  // whole number no larger than every y (or none) off each y is exact, and every sum the span
  // drawer makes from y then gives the same pixels, one row for another. Columns stay as
  // they are: x is not touched at all.
  const int top = ylo > 0 ? int(std::floor(ylo)) : 0;
  const int bottom = std::min(size.y, int(std::ceil(yhi)) + 1);
  const int rows = bottom - top;
  if (rows <= 0 || xhi < 0 || xlo > float(size.x)) return;
  const std::size_t pitch = std::size_t(size.x) * 4;
  // Only the columns the shape can reach are cleared and read: a full row of a wide screen
  // for a small panel would cost more than drawing it.
  const int x0 = std::clamp(int(std::floor(xlo)) - 1, 0, size.x);
  const int x1 = std::clamp(int(std::ceil(xhi)) + 2, 0, size.x);
  if (scratch.size() < pitch * std::size_t(rows)) scratch.resize(pitch * std::size_t(rows));
  for (int y = 0; y < rows; ++y)
    std::memset(scratch.data() + pitch * std::size_t(y) + std::size_t(x0) * 4, 0,
                std::size_t(x1 - x0) * 4);
  std::vector<RectVertex> moved(tris, tris + count);
  for (RectVertex& v : moved) {
    v.pos.y -= float(top);
    // One added to a channel per triangle that covers a pixel.
    v.rgba[0] = v.rgba[1] = v.rgba[2] = 1;
    v.rgba[3] = 255;
  }
  SoftRaster raster;
  raster.SetTarget(scratch.data(), size.x, rows, int(pitch));
  // The very dispatch of solid geometry on the software screen: a rectangle as a fill, a
  // pair that makes a convex quad as that quad, the rest as triangles.
  const RectVertex* t = moved.data();
  for (int k = 0; k < count; k += 3) {
    FoundRect r;
    if (k + 5 < count && RectFinder::Find(t + k, {1, 1}, false, false, r)) {
      raster.FillRect(r, BlendMode::Additive);
      k += 3;
    } else if (k + 5 < count && raster.FillQuad(t + k, BlendMode::Additive)) {
      k += 3;
    } else {
      raster.FillTriangles(t + k, 3, BlendMode::Additive);
    }
  }
  // Runs of one count per row; a row with the very runs of the row above makes the runs
  // found there one row taller.
  std::size_t prevStart = 0, prevEnd = 0;
  for (int y = 0; y < rows; ++y) {
    const uint8_t* row = scratch.data() + pitch * std::size_t(y);
    const std::size_t start = runs_.size();
    for (int x = x0; x < x1;) {
      const uint8_t c = row[std::size_t(x) * 4];
      if (c == 0) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < x1 && row[std::size_t(x) * 4] == c) ++x;
      runs_.push_back(Run{y + top, from, x, c});
    }
    const std::size_t found = runs_.size() - start;
    bool same = found > 0 && found == prevEnd - prevStart;
    for (std::size_t i = 0; same && i < found; ++i) {
      const Run& a = runs_[start + i];
      const Run& b = runs_[prevStart + i];
      same = a.x0 == b.x0 && a.x1 == b.x1 && a.count == b.count && b.y + b.h == a.y;
    }
    if (same) {
      for (std::size_t i = 0; i < found; ++i) ++runs_[prevStart + i].h;
      runs_.resize(start);
    } else {
      prevStart = start;
      prevEnd = runs_.size();
    }
  }
  runs_.shrink_to_fit();
}

void SolidRuns::Draw(SoftRaster& raster, const uint8_t rgba[4], BlendMode blend) const {
  if (!built_ || !raster.HasTarget()) return;
  if (blend != BlendMode::None && rgba[3] == 0) return;  // blends nothing
  // Copying is the same however often it is done; blending is not.
  const bool once = blend == BlendMode::None || (blend == BlendMode::Alpha && rgba[3] == 255);
  for (const Run& r : runs_) {
    FoundRect f;
    f.x = r.x0;
    f.y = r.y;
    f.w = r.x1 - r.x0;
    f.h = r.h;
    std::memcpy(f.rgba, rgba, 4);
    for (int i = 0, n = once ? 1 : r.count; i < n; ++i) raster.FillRect(f, blend);
  }
}

void SolidRuns::Draw(const PixelTarget& target, RectI visible, const uint8_t rgba[4],
                     BlendMode blend) const {
  if (!built_ || !target.pixels) return;
  if (blend != BlendMode::Alpha && blend != BlendMode::None) return;
  if (blend == BlendMode::Alpha && rgba[3] == 0) return;
  const int r_ = target.bgra ? 2 : 0, b_ = target.bgra ? 0 : 2;
  const bool copy = blend == BlendMode::None || rgba[3] == 255;
  uint8_t bytes[4];
  bytes[r_] = rgba[0], bytes[1] = rgba[1], bytes[b_] = rgba[2],
  bytes[3] = blend == BlendMode::Alpha ? 255 : rgba[3];
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  const uint16_t a = rgba[3], inv = uint16_t(255 - a);
  uint16_t src[4];
  src[r_] = uint16_t(rgba[0] * a), src[1] = uint16_t(rgba[1] * a), src[b_] = uint16_t(rgba[2] * a),
  src[3] = uint16_t(255 * a);
  const int vx0 = std::max(0, visible.x), vy0 = std::max(0, visible.y);
  const int vx1 = std::min(target.width, visible.x + visible.w),
            vy1 = std::min(target.height, visible.y + visible.h);
  for (const Run& r : runs_) {
    const int x0 = std::max(vx0, r.x0), x1 = std::min(vx1, r.x1);
    const int y0 = std::max(vy0, r.y), y1 = std::min(vy1, r.y + r.h);
    if (x0 >= x1) continue;
    for (int y = y0; y < y1; ++y) {
      uint8_t* p = target.pixels + std::size_t(y) * std::size_t(target.pitch) + std::size_t(x0) * 4;
      if (copy) {
        FillRow(p, x1 - x0, word);
        continue;
      }
      for (int i = 0; i < r.count; ++i) BlendRow(p, x1 - x0, src, inv);
    }
  }
}

}  // namespace platform
