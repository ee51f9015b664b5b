/*
 * Rasterises a still set of textured triangles once and keeps the tinted result, cropped to its
 * bounds, so that drawing it again is a plain blend of runs. Repeated compares the hashes of
 * consecutive calls, and Refuse bars the hash seen last, so Refuse belongs after Repeated. Build
 * stores the image together with the input that Holds later compares.
 */
#include "platform/texel_runs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// XOR and multiply, byte by byte over raw memory, so even 0.0 against -0.0 is a different input.
// The texels pointer is left out here and compared in Holds.
uint64_t TexelRuns::Hash(const RectVertex* tris, int count, const Source& src, glm::ivec2 size) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* bytes, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(bytes);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(&size, sizeof size);
  mix(&src.id, sizeof src.id);
  mix(&src.generation, sizeof src.generation);
  mix(tris, sizeof(RectVertex) * std::size_t(count));
  return h;
}

bool TexelRuns::Holds(const RectVertex* tris, int count, const Source& src, glm::ivec2 size) const {
  return built_ && size == size_ && src.id == src_.id && src.generation == src_.generation &&
         src.texels == src_.texels && verts_.size() == std::size_t(count) &&
         std::memcmp(verts_.data(), tris, sizeof(RectVertex) * std::size_t(count)) == 0;
}

bool TexelRuns::Repeated(const RectVertex* tris, int count, const Source& src, glm::ivec2 size) {
  const uint64_t h = Hash(tris, count, src, size);
  // Compared before lastHash_ is overwritten: inputs A, A, B give false, true, false, and A stays
  // false once refused.
  const bool same = h == lastHash_ && h != refused_;
  lastHash_ = h;
  return same;
}

void TexelRuns::Clear() {
  built_ = false;
  image_ = RunImage{};
  // Swapping with an empty vector gives the memory back, which clear() would keep.
  std::vector<RectVertex>().swap(verts_);
}

bool TexelRuns::Build(const RectVertex* tris, int count, const Source& src, glm::ivec2 size,
                      bool bgra, std::vector<uint8_t>& scratch) {
  Clear();
  count -= count % 3;
  if (count <= 0 || size.x <= 0 || size.y <= 0 || !src.texels || src.width <= 0 || src.height <= 0)
    return false;
  float xlo = tris[0].pos.x, xhi = xlo, ylo = tris[0].pos.y, yhi = ylo;
  for (int i = 0; i < count; ++i) {
    const glm::vec2 p = tris[i].pos;
    // Written as a negated less-than so that NaN fails too; the bound also keeps the int
    // conversions below in range.
    if (!(std::abs(p.x) < 1.0e6f) || !(std::abs(p.y) < 1.0e6f)) return false;
    xlo = std::min(xlo, p.x), xhi = std::max(xhi, p.x), ylo = std::min(ylo, p.y),
    yhi = std::max(yhi, p.y);
  }
  // As for solid runs: whole rows taken off y (exact), x left as it is.
  const int top = ylo > 0 ? int(std::floor(ylo)) : 0;
  // For y from 10.4 to 20.2, top is 10 and bottom 22 (less if the target ends sooner): 12 rows.
  const int bottom = std::min(size.y, int(std::ceil(yhi)) + 1);
  const int rows = bottom - top;
  const int x0 = std::clamp(int(std::floor(xlo)) - 1, 0, size.x);
  const int x1 = std::clamp(int(std::ceil(xhi)) + 2, 0, size.x);
  verts_.assign(tris, tris + count);
  src_ = src;
  size_ = size;
  x_ = x0;
  y_ = top;
  // Set before the empty check, so triangles off the target count as held and Draw skips them by
  // the zero height.
  built_ = true;
  if (rows <= 0 || x1 <= x0) return true;  // nothing of it on the target
  const std::size_t pitch = std::size_t(size.x) * 4;
  if (scratch.size() < pitch * std::size_t(rows)) scratch.resize(pitch * std::size_t(rows));
  auto clear = [&] {
    for (int y = 0; y < rows; ++y)
      std::memset(scratch.data() + pitch * std::size_t(y) + std::size_t(x0) * 4, 0,
                  std::size_t(x1 - x0) * 4);
  };
  clear();
  std::vector<RectVertex> moved(tris, tris + count);
  for (RectVertex& v : moved) v.pos.y -= float(top);
  SoftRaster raster;
  raster.SetTarget(scratch.data(), size.x, rows, int(pitch), bgra);
  {
    // Every pixel covered once, or the copy would not be what blending gives.
    std::vector<RectVertex> once = moved;
    // Each covering triangle adds 1 to the colour bytes; byte 1 is green in RGBA and BGRA alike,
    // so a 2 there is an overlap.
    for (RectVertex& v : once) v.rgba[0] = v.rgba[1] = v.rgba[2] = 1, v.rgba[3] = 255;
    raster.FillTriangles(once.data(), count, BlendMode::Additive);
    for (int y = 0; y < rows; ++y) {
      const uint8_t* row = scratch.data() + pitch * std::size_t(y);
      for (int x = x0; x < x1; ++x)
        if (row[std::size_t(x) * 4 + 1] > 1) {
          Clear();
          return false;
        }
    }
    // The counts have to go before the texels are written, as uncovered pixels are copied out as
    // well.
    clear();
  }
  // Copied, not blended: each covered pixel gets its texel times the tint, the very values
  // a blend of these triangles works from.
  raster.TextureTriangles(moved.data(), count, src.texels, src.width, src.height, BlendMode::None);
  image_.width = x1 - x0;
  image_.height = rows;
  image_.pixels.resize(std::size_t(image_.width) * std::size_t(rows) * 4);
  for (int y = 0; y < rows; ++y)
    std::memcpy(image_.pixels.data() + std::size_t(y) * std::size_t(image_.width) * 4,
                scratch.data() + pitch * std::size_t(y) + std::size_t(x0) * 4,
                std::size_t(image_.width) * 4);
  FindRuns(image_, image_.pixels.data(), 4);
  return true;
}

void TexelRuns::Draw(SoftRaster& raster, BlendMode blend) const {
  if (!built_ || image_.height <= 0) return;
  // White, because the tint is already in the kept texels.
  static const uint8_t kWhite[4] = {255, 255, 255, 255};
  raster.DrawRuns(image_, x_, y_, kWhite, blend);
}

}  // namespace platform
