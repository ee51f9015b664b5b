/*
 * Pushes faded corner colours into a sibling sprite, and paints a top-to-bottom ramp over a whole
 * target. Draw rebuilds the ramp bytes when the tinted colours or the height change and offers
 * them to FillRows first. If that answers false it copies a texture instead: the one-texel-wide
 * ramp_, or full_ once the colours have rested on a software renderer. MakeRamp has to come before
 * UploadRamp, which sends the bytes it wrote and clears the stale mark it set.
 */
#include "platform/render/gradient_effects.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace platform {

void GradientSpriteEffect::Apply() {
  auto* sr = GetComponent<SpriteRenderer>();
  if (!sr) return;
  auto fade = [&](Color c) {
    c.a *= Alpha;
    return c;
  };
  // The array runs bottom-left, bottom-right, top-right, top-left, which is not the order the
  // fields are declared in.
  sr->cornerColors = {fade(bottomLeft), fade(bottomRight), fade(topRight), fade(topLeft)};
}

void GradientSpriteEffect::OnDisable() {
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->cornerColors.fill(Color{1, 1, 1, 1});
}

bool GradientBackground::CoversViewOpaque() const {
  const Color tint = Tint();
  // Alpha runs linearly between the two ends, so checking both ends covers every row between them.
  return (topColor * tint).a >= 1.0f && (bottomColor * tint).a >= 1.0f;
}

void GradientBackground::Draw(RenderContext& ctx) {
  if (!ctx.graphics) return;
  Graphics& g = *ctx.graphics;
  const Color tint = Tint();
  const Color top = topColor * tint, bottom = bottomColor * tint;
  const glm::ivec2 out = g.OutputSize();
  if (out.x <= 0 || out.y <= 0) return;
  if (owner_ != &g) {  // a new renderer: the old textures went with the old one
    owner_ = &g;
    ramp_ = full_ = 0;
    rampStale_ = true;
  }
  // On the first draw rampPixels_ is empty, so its row count of 0 differs from the height and the
  // ramp is built.
  const bool changed =
      !(top == rampTop_) || !(bottom == rampBottom_) || int(rampPixels_.size()) / 4 != out.y;
  if (changed) {
    MakeRamp(g, top, bottom, out.y);
    steady_ = 0;
  } else if (steady_ < 2) {
    ++steady_;
  }
  const bool opaque = top.a >= 1.0f && bottom.a >= 1.0f;
  const BlendMode blend = opaque ? BlendMode::None : BlendMode::Alpha;
  if (g.FillRows(rampPixels_.data(), out.y, blend)) return;
  // Only a renderer that cannot take the rows needs the ramp as a texture.
  if (rampStale_ || !ramp_ || g.TextureSize(ramp_).y != out.y) UploadRamp(g, out.y);
  // While the colours move the ramp is widened every frame; once they rest, a full-size copy
  // of it makes each frame one plain copy.
  if (steady_ >= 2 && g.IsSoftware()) {
    // A change of width alone does not reach MakeRamp, so the size is compared here as well.
    if (!full_ || g.TextureSize(full_) != out) {
      if (full_) g.DestroyTexture(full_);
      std::vector<uint8_t> px(std::size_t(out.x) * std::size_t(out.y) * 4);
      for (int y = 0; y < out.y; ++y) {
        const uint8_t* c = &rampPixels_[std::size_t(y) * 4];
        uint8_t* row = &px[std::size_t(y) * std::size_t(out.x) * 4];
        for (int x = 0; x < out.x; ++x) std::memcpy(row + std::size_t(x) * 4, c, 4);
      }
      full_ = g.CreateTexture(out.x, out.y, px.data());
    }
    g.Copy(full_, RectI{0, 0, out.x, out.y}, blend);
    return;
  }
  g.Copy(ramp_, RectI{0, 0, out.x, out.y}, blend);
}

void GradientBackground::MakeRamp(Graphics& g, Color top, Color bottom, int rows) {
  // Color::Lerp's sums, written out: the ramp is made again every frame its colours move.
  rampPixels_.resize(std::size_t(rows) * 4);
  const float from[4] = {top.r, top.g, top.b, top.a};
  const float by[4] = {bottom.r - top.r, bottom.g - top.g, bottom.b - top.b, bottom.a - top.a};
  for (int y = 0; y < rows; ++y) {
    // A single row would divide by zero, so it takes the top colour; with 5 rows, row 2 gets t =
    // 0.5.
    const float t = rows > 1 ? float(y) / float(rows - 1) : 0.0f;
    for (int k = 0; k < 4; ++k)
      rampPixels_[std::size_t(y * 4 + k)] =
          uint8_t(std::clamp(from[k] + by[k] * t, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  rampStale_ = true;
  // full_ holds the old colours and is dropped, while ramp_ stays because UploadRamp can rewrite
  // it in place at the same height.
  if (full_) g.DestroyTexture(full_);
  full_ = 0;
  rampTop_ = top;
  rampBottom_ = bottom;
}

void GradientBackground::UploadRamp(Graphics& g, int rows) {
  if (ramp_ && g.TextureSize(ramp_).y == rows) {
    g.UpdateTexture(ramp_, rampPixels_.data());
  } else {
    if (ramp_) g.DestroyTexture(ramp_);
    ramp_ = g.CreateTexture(1, rows, rampPixels_.data());
    g.SetTextureSmooth(ramp_, false);
  }
  rampStale_ = false;
}

void GradientBackground::OnDestroy() {
  if (owner_) {
    if (ramp_) owner_->DestroyTexture(ramp_);
    if (full_) owner_->DestroyTexture(full_);
  }
  ramp_ = full_ = 0;
}

}  // namespace platform
