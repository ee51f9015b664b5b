#include "platform/sprite_stamps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform {

namespace {

// Clear pixels this short between two runs are drawn with them: blending or adding a clear
// pixel changes nothing, and one run is cheaper than two.
constexpr int kGap = 4;
constexpr float kSteps = 16.0f;  // corners are kept to 1/16 pixel

// Halves away from zero, as lround, for the small values corners have here.
int32_t Round(float v) { return int32_t(v + (v >= 0 ? 0.5f : -0.5f)); }

int32_t Bits(float f) {
  int32_t i = 0;
  std::memcpy(&i, &f, sizeof i);
  return i;
}

}  // namespace

std::size_t SpriteStamps::KeyHash::operator()(const Key& k) const {
  uint64_t h = 1469598103934665603ull;
  for (int32_t v : k) h = (h ^ uint32_t(v)) * 1099511628211ull;
  return std::size_t(h ^ (h >> 32));
}

bool SpriteStamps::Draw(SoftRaster& screen, const Texels& texels, const RectVertex* six,
                        BlendMode blend) {
  if (!texels.rgba || texels.width <= 0 || texels.height <= 0) return false;
  if (blend != BlendMode::Alpha && blend != BlendMode::Additive) return false;
  for (int i = 1; i < 6; ++i)
    if (std::memcmp(six[i].rgba, six[0].rgba, 4) != 0) return false;
  glm::vec2 lo = six[0].pos, hi = lo;
  for (int i = 1; i < 6; ++i) {
    lo = glm::min(lo, six[i].pos);
    hi = glm::max(hi, six[i].pos);
  }
  if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y))
    return false;
  const glm::vec2 extent = hi - lo;
  if (extent.x * extent.y < float(kMinArea) || extent.x > 8192.0f || extent.y > 8192.0f)
    return false;
  if (six[0].rgba[3] == 0) return true;  // nothing to blend or add
  const RectI view = screen.Visible();
  if (hi.x <= float(view.x) || hi.y <= float(view.y) || lo.x >= float(view.x + view.w) ||
      lo.y >= float(view.y + view.h))
    return true;  // wholly off screen

  // The quad is placed on the whole pixel nearest its centre; its shape around that centre is
  // kept to 1/16 pixel, so every quad of the same shape shares one stamp.
  const glm::vec2 centre = (lo + hi) * 0.5f;
  const int ox = int(std::floor(centre.x + 0.5f)), oy = int(std::floor(centre.y + 0.5f));
  RectVertex local[6];
  for (int i = 0; i < 6; ++i) {
    local[i] = six[i];
    local[i].pos -= centre;
  }
  // A round picture looks the same at any turn: drawn upright, it keeps its stamp while the
  // camera rolls. Only for a square drawn as corners 0, 1, 2 and 0, 2, 3.
  if (texels.round && std::memcmp(&six[3], &six[0], sizeof(RectVertex)) == 0 &&
      std::memcmp(&six[4], &six[2], sizeof(RectVertex)) == 0) {
    const float a = glm::length(six[1].pos - six[0].pos), b = glm::length(six[5].pos - six[0].pos);
    if (std::abs(a - b) < 0.25f) {
      const glm::vec2 c[4] = {{-a / 2, -b / 2}, {a / 2, -b / 2}, {a / 2, b / 2}, {-a / 2, b / 2}};
      const int corner[6] = {0, 1, 2, 0, 2, 3};
      for (int i = 0; i < 6; ++i) local[i].pos = c[corner[i]];
    }
  }
  // The tint is applied as the stamp is drawn: a checkpoint fading or lit by a hit keeps it.
  Key key{};
  key[0] = int32_t(texels.texture);
  for (int i = 0; i < 6; ++i) {
    const int32_t qx = Round(local[i].pos.x * kSteps), qy = Round(local[i].pos.y * kSteps);
    key[std::size_t(1 + i * 4)] = qx;
    key[std::size_t(2 + i * 4)] = qy;
    key[std::size_t(3 + i * 4)] = Bits(six[i].uv.x);
    key[std::size_t(4 + i * 4)] = Bits(six[i].uv.y);
    local[i].pos = {float(qx) / kSteps, float(qy) / kSteps};
  }
  Stamp& stamp = stamps_[key];
  stamp.lastUsed = frame_;
  if (!stamp.built) {
    if (bytes_ > budget_) Evict(frame_);
    Build(stamp, texels, local, screen.Bgra());
    bytes_ += stamp.image.Bytes();
  }
  Copy(screen, stamp, ox + stamp.x, oy + stamp.y, six[0].rgba, blend);
  return true;
}

bool SpriteStamps::DrawRect(SoftRaster& screen, const Texels& texels, const FoundRect& r,
                            BlendMode blend) {
  if (!texels.rgba || texels.width <= 0 || texels.height <= 0) return false;
  if (blend != BlendMode::Alpha && blend != BlendMode::Additive) return false;
  if (r.w * r.h < kMinArea || r.w > 8192 || r.h > 8192 || r.sw <= 0 || r.sh <= 0) return false;
  if (r.rgba[3] == 0) return true;
  const RectI view = screen.Visible();
  if (r.x + r.w <= view.x || r.y + r.h <= view.y || r.x >= view.x + view.w ||
      r.y >= view.y + view.h)
    return true;
  Key key{};
  key[0] = int32_t(texels.texture | kRectKey);
  key[1] = r.w, key[2] = r.h, key[3] = r.sx, key[4] = r.sy, key[5] = r.sw, key[6] = r.sh;
  auto [it, first] = stamps_.try_emplace(key);
  Stamp& stamp = it->second;
  stamp.lastUsed = frame_;
  // Met once so far (a particle that grows every frame is never met twice): drawn straight.
  if (first) return false;
  if (!stamp.built) {
    if (bytes_ > budget_) Evict(frame_);
    RunImage& im = stamp.image;
    im.width = r.w;
    im.height = r.h;
    im.pixels.assign(std::size_t(r.w) * std::size_t(r.h) * 4, 0);
    FoundRect at = r;
    at.x = at.y = 0;
    std::memset(at.rgba, 255, 4);
    SoftRaster painter;
    painter.SetTarget(im.pixels.data(), r.w, r.h, r.w * 4, screen.Bgra());
    painter.BlitRect(texels.rgba, texels.width, at, BlendMode::None);
    FindRuns(im);
    stamp.built = true;
    bytes_ += im.Bytes();
  }
  Copy(screen, stamp, r.x, r.y, r.rgba, blend);
  return true;
}

void SpriteStamps::Build(Stamp& stamp, const Texels& texels, const RectVertex* local, bool bgra) {
  glm::vec2 lo = local[0].pos, hi = lo;
  for (int i = 1; i < 6; ++i) {
    lo = glm::min(lo, local[i].pos);
    hi = glm::max(hi, local[i].pos);
  }
  const int x0 = int(std::floor(lo.x)), y0 = int(std::floor(lo.y));
  const int w = std::max(1, int(std::ceil(hi.x)) - x0), h = std::max(1, int(std::ceil(hi.y)) - y0);
  RunImage& im = stamp.image;
  im.width = w;
  im.height = h;
  im.pixels.assign(std::size_t(w) * std::size_t(h) * 4, 0);
  RectVertex v[6];
  for (int i = 0; i < 6; ++i) {
    v[i] = local[i];
    v[i].pos -= glm::vec2(float(x0), float(y0));
    std::memset(v[i].rgba, 255, 4);
  }
  // The texel under each pixel, written as it is.
  SoftRaster painter;
  painter.SetTarget(im.pixels.data(), w, h, w * 4, bgra);
  painter.TextureTriangles(v, 6, texels.rgba, texels.width, texels.height, BlendMode::None);
  FindRuns(im);
  stamp.x = x0;
  stamp.y = y0;
  stamp.built = true;
}

void SpriteStamps::Copy(SoftRaster& screen, Stamp& stamp, int x, int y, const uint8_t rgba[4],
                        BlendMode blend) {
  static constexpr uint8_t kPlain[4] = {255, 255, 255, 255};
  if (std::memcmp(rgba, kPlain, 4) == 0) return screen.DrawRuns(stamp.image, x, y, rgba, blend);
  if (std::memcmp(rgba, stamp.tint, 4) != 0) {
    // A new tint (a fade, a hit's flash): tinted as it is copied until it holds.
    std::memcpy(stamp.tint, rgba, 4);
    stamp.tintSince = frame_;
    bytes_ -= stamp.tinted.size();
    stamp.tinted = {};
    return screen.DrawRuns(stamp.image, x, y, rgba, blend);
  }
  if (stamp.tinted.empty()) {
    // Fading, or drawn with several tints in one frame: tinted as it is copied.
    if (frame_ < stamp.tintSince + 2) return screen.DrawRuns(stamp.image, x, y, rgba, blend);
    // The products the copy would make, each channel times the tint over 255 with rounding,
    // made once: copying them untinted blends the very same pixels.
    const bool bgra = screen.Bgra();
    const uint32_t t[4] = {rgba[bgra ? 2 : 0], rgba[1], rgba[bgra ? 0 : 2], rgba[3]};
    stamp.tinted.resize(stamp.image.pixels.size());
    const uint8_t* src = stamp.image.pixels.data();
    for (std::size_t i = 0; i < stamp.tinted.size(); ++i) {
      const uint32_t v = src[i] * t[i & 3] + 128;
      stamp.tinted[i] = uint8_t((v + (v >> 8)) >> 8);
    }
    bytes_ += stamp.tinted.size();
  }
  std::swap(stamp.image.pixels, stamp.tinted);
  screen.DrawRuns(stamp.image, x, y, kPlain, blend);
  std::swap(stamp.image.pixels, stamp.tinted);
}

void SpriteStamps::FindRuns(RunImage& im) { platform::FindRuns(im, im.pixels.data(), kGap); }

void SpriteStamps::NextFrame() {
  ++frame_;
  if (frame_ > kKeepFrames) Evict(frame_ - kKeepFrames);
}

void SpriteStamps::Evict(uint64_t olderThan) {
  for (auto it = stamps_.begin(); it != stamps_.end();) {
    if (it->second.lastUsed < olderThan) {
      bytes_ -= StampBytes(it->second);
      it = stamps_.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteStamps::Forget(uint32_t texture) {
  for (auto it = stamps_.begin(); it != stamps_.end();) {
    if ((uint32_t(it->first[0]) & ~(kRectKey | kBgraKey)) == texture) {
      bytes_ -= StampBytes(it->second);
      it = stamps_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
