#include "platform/ui/layer_cache.h"

#include <algorithm>
#include <cstring>

namespace platform::ui {

namespace {

bool SameBox(const RectI& a, const RectI& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

LayerCache::Plan LayerCache::Prepare(uint64_t hash, bool rendererOnly, RectI box) {
  if (rendererOnly || box.w <= 0 || box.h <= 0) {
    Release();
    seen_ = false;
    return Plan::Direct;
  }
  if (!seen_ || hash != hash_) {
    Release();
    hash_ = hash;
    seen_ = true;
    return Plan::Direct;
  }
  if (valid_ && SameBox(box, box_)) return Plan::Copy;
  box_ = box;
  return Plan::Build;
}

PixelTarget LayerCache::BeginBuild(bool bgra) {
  const std::size_t size = std::size_t(box_.w) * std::size_t(box_.h) * 4;
  pixels_.assign(size, 0);
  return PixelTarget{pixels_.data(), box_.w, box_.h, box_.w * 4, bgra};
}

void LayerCache::EndBuild() {
  opaque_ = true;
  for (std::size_t i = 3; i < pixels_.size() && opaque_; i += 4) opaque_ = pixels_[i] == 255;
  valid_ = true;
  ++builds_;
}

void LayerCache::Release() {
  valid_ = false;
  std::vector<uint8_t>().swap(pixels_);
}

void LayerCache::CopyTo(const PixelTarget& screen) const {
  if (!valid_ || !screen.pixels) return;
  const int x0 = std::max(0, box_.x), x1 = std::min(screen.width, box_.x + box_.w);
  const int y0 = std::max(0, box_.y), y1 = std::min(screen.height, box_.y + box_.h);
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t n = std::size_t(x1 - x0);
  for (int y = y0; y < y1; ++y) {
    const uint8_t* s = pixels_.data() + (std::size_t(y - box_.y) * std::size_t(box_.w) + std::size_t(x0 - box_.x)) * 4;
    uint8_t* d = screen.pixels + std::size_t(y) * std::size_t(screen.pitch) + std::size_t(x0) * 4;
    if (opaque_) {
      std::memcpy(d, s, n * 4);
      continue;
    }
    // The picture holds colours already times their alpha: out = picture + screen * (1 - a),
    // two channels per 32-bit word. Added light can sum past 255; it stops there.
    for (std::size_t i = 0; i < n; ++i, s += 4, d += 4) {
      uint32_t sp;
      std::memcpy(&sp, s, 4);
      if (sp == 0) continue;
      const uint32_t inv = 255 - (sp >> 24);
      if (inv == 0) {
        std::memcpy(d, s, 4);
        continue;
      }
      uint32_t dp;
      std::memcpy(&dp, d, 4);
      auto div = [](uint32_t v) {
        v += 0x00800080u;
        return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
      };
      uint32_t rb = div((dp & 0x00FF00FFu) * inv) + (sp & 0x00FF00FFu);
      uint32_t ga = div(((dp >> 8) & 0x00FF00FFu) * inv) + ((sp >> 8) & 0x00FF00FFu);
      if ((rb | ga) & 0xFF00FF00u) {
        auto clamp = [](uint32_t v) {
          return std::min<uint32_t>(v & 0xFFFFu, 255) | std::min<uint32_t>(v >> 16, 255) << 16;
        };
        rb = clamp(rb);
        ga = clamp(ga);
      }
      dp = rb | ga << 8;
      std::memcpy(d, &dp, 4);
    }
  }
}

}  // namespace platform::ui
