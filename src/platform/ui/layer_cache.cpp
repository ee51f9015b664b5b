#include "platform/ui/layer_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/blend_kernels.h"
#include "platform/wide_runs.h"

#if defined(__SSE2__) && !defined(LUMIVO_PORTABLE_ONLY)
#include <emmintrin.h>
#define LUMIVO_LAYER_SSE2 1
#else
#define LUMIVO_LAYER_SSE2 0
#endif

namespace platform::ui {

namespace {

bool SameBox(const RectI& a, const RectI& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Inside(const RectI& a, const RectI& b) {
  return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

RectI Intersect(const RectI& a, const RectI& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

LayerCache::Plan LayerCache::Prepare(uint64_t hash, bool rendererOnly, RectI box) {
  Sight s;
  s.hash = hash;
  s.shape = hash;
  s.rendererOnly = rendererOnly;
  s.box = box;
  s.bounds = box;
  // No origin given: every drawing is its own shape, so nothing is ever shifted.
  s.originX = std::nanf("");
  return Prepare(s);
}

bool LayerCache::WholeStep(const Sight& s) const {
  const float dx = s.originX - lastOriginX_, dy = s.originY - lastOriginY_;
  return std::abs(dx - std::round(dx)) < 1.0f / 64 && std::abs(dy - std::round(dy)) < 1.0f / 64;
}

LayerCache::Plan LayerCache::Prepare(const Sight& s) {
  shiftX_ = shiftY_ = 0;
  bounds_ = s.bounds;
  const RectI seen = Intersect(s.box, s.bounds);
  // A small layer (a tile) is pictured whole even where its bounds cut it, so it can slide in
  // and out past them; a large one (a backdrop) only as far as it shows.
  const bool small = int64_t(s.box.w) * s.box.h * 4 <= int64_t(s.bounds.w) * s.bounds.h;
  const bool shifts = !std::isnan(s.originX) && (small || Inside(s.box, s.bounds));
  const RectI box = shifts ? s.box : seen;
  const bool repeated = seen_ && s.hash == lastHash_;
  // The same drawing, only moved by whole pixels: on a list that scrolls it will be again.
  const bool moved = seen_ && shifts && s.shape == lastShape_ && WholeStep(s);
  lastHash_ = s.hash;
  lastShape_ = s.shape;
  lastOriginX_ = s.originX;
  lastOriginY_ = s.originY;
  seen_ = true;
  if (s.rendererOnly || seen.w <= 0 || seen.h <= 0) {
    Release();
    seen_ = false;
    return Plan::Direct;
  }
  if (valid_ && s.hash == hash_ && SameBox(box, box_)) return Plan::Copy;
  // Moved by whole pixels (to well under a 64th of one): the picture, copied over and cut to
  // the bounds, is what drawing it there would give.
  if (valid_ && whole_ && shifts && s.shape == shape_) {
    const float dx = s.originX - originX_, dy = s.originY - originY_;
    const float rx = std::round(dx), ry = std::round(dy);
    if (std::abs(dx - rx) < 1.0f / 64 && std::abs(dy - ry) < 1.0f / 64) {
      shiftX_ = int(rx);
      shiftY_ = int(ry);
      return Plan::Copy;
    }
  }
  // A picture is made once the same drawing comes twice in a row, or moved whole.
  if (!repeated && !moved) {
    Release();
    return Plan::Direct;
  }
  hash_ = s.hash;
  shape_ = s.shape;
  originX_ = s.originX;
  originY_ = s.originY;
  whole_ = shifts;
  box_ = box;
  return Plan::Build;
}

PixelTarget LayerCache::BeginBuild(bool bgra) {
  const std::size_t size = std::size_t(box_.w) * std::size_t(box_.h) * 4;
  pixels_.assign(size, 0);
  return PixelTarget{pixels_.data(), box_.w, box_.h, box_.w * 4, bgra};
}

void LayerCache::EndBuild() {
  runs_.clear();
  rowRuns_.assign(std::size_t(box_.h) + 1, 0);
  for (int y = 0; y < box_.h; ++y) {
    rowRuns_[std::size_t(y)] = uint32_t(runs_.size());
    const uint8_t* row = pixels_.data() + std::size_t(y) * std::size_t(box_.w) * 4;
    int x = 0;
    while (x < box_.w) {
      uint32_t p;
      std::memcpy(&p, row + std::size_t(x) * 4, 4);
      if (p == 0) {
        ++x;
        continue;
      }
      const bool opaque = (p >> 24) == 255;
      const int x0 = x;
      for (++x; x < box_.w; ++x) {
        std::memcpy(&p, row + std::size_t(x) * 4, 4);
        // A short clear gap stays inside a blended run: blending it changes nothing and
        // costs less than a run of its own.
        if (p == 0 || ((p >> 24) == 255) != opaque) break;
      }
      if (!runs_.empty() && rowRuns_[std::size_t(y)] < runs_.size() && !opaque &&
          !runs_.back().opaque && x0 - runs_.back().x1 <= 8)
        runs_.back().x1 = x;
      else
        runs_.push_back(Run{x0, x, opaque});
    }
  }
  rowRuns_[std::size_t(box_.h)] = uint32_t(runs_.size());
  valid_ = true;
  ++builds_;
}

void LayerCache::Release() {
  valid_ = false;
  std::vector<uint8_t>().swap(pixels_);
  std::vector<Run>().swap(runs_);
  std::vector<uint32_t>().swap(rowRuns_);
}

namespace {

// out = picture + screen * (255 - picture alpha) / 255, rounded, each channel stopping at 255
// (added light can sum past it).
void BlendRun(const uint8_t* s, uint8_t* d, std::size_t n) {
  static const platform::blend::Kernels& kernels = platform::blend::Drawing();
  kernels.overRun(s, d, int(n));
}

// dst = src * k / 255 on every channel (a premultiplied colour keeps its meaning), rounded.
void Scale(const uint8_t* s, uint8_t* d, std::size_t n, uint32_t k) {
  std::size_t i = 0;
#if LUMIVO_LAYER_SSE2
  static const bool sse2 = platform::wide::Has128();
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
  const __m128i kk = _mm_set1_epi16(int16_t(k));
  for (; sse2 && i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(sp, zero), kk), half);
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(sp, zero), kk), half);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
  }
#endif
  for (std::size_t c = i * 4; c < n * 4; ++c) {
    const uint32_t v = s[c] * k + 128;
    d[c] = uint8_t((v + (v >> 8)) >> 8);
  }
}

}  // namespace

void LayerCache::CopyTo(const PixelTarget& screen, float opacity) const {
  if (!valid_ || !screen.pixels) return;
  const uint32_t fade = uint32_t(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
  if (fade == 0) return;
  const RectI at{box_.x + shiftX_, box_.y + shiftY_, box_.w, box_.h};
  // Cut to the screen and to the bounds it was last seen through.
  const int x0 = std::max({0, at.x, bounds_.x}),
            x1 = std::min({screen.width, at.x + at.w, bounds_.x + bounds_.w});
  const int y0 = std::max({0, at.y, bounds_.y}),
            y1 = std::min({screen.height, at.y + at.h, bounds_.y + bounds_.h});
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) {
    const std::size_t py = std::size_t(y - at.y);
    const uint8_t* srow = pixels_.data() + py * std::size_t(box_.w) * 4;
    uint8_t* drow = screen.pixels + std::size_t(y) * std::size_t(screen.pitch);
    for (uint32_t k = rowRuns_[py]; k < rowRuns_[py + 1]; ++k) {
      const Run& r = runs_[k];
      const int a = std::max(x0, at.x + r.x0), b = std::min(x1, at.x + r.x1);
      if (a >= b) continue;
      const uint8_t* s = srow + std::size_t(a - at.x) * 4;
      uint8_t* d = drow + std::size_t(a) * 4;
      const std::size_t n = std::size_t(b - a);
      if (fade < 255) {
        if (faded_.size() < n * 4) faded_.resize(n * 4);
        Scale(s, faded_.data(), n, fade);
        BlendRun(faded_.data(), d, n);
      } else if (r.opaque) {
        std::memcpy(d, s, n * 4);
      } else {
        BlendRun(s, d, n);
      }
    }
  }
}

}  // namespace platform::ui
