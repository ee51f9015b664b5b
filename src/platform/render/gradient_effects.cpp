#include "platform/render/gradient_effects.h"

#include <algorithm>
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
  sr->cornerColors = {fade(bottomLeft), fade(bottomRight), fade(topRight), fade(topLeft)};
}

void GradientSpriteEffect::OnDisable() {
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->cornerColors.fill(Color{1, 1, 1, 1});
}

void GradientBackground::Draw(RenderContext& ctx) {
  if (!ctx.graphics) return;
  const Color tint = Tint();
  const Color top = topColor * tint, bottom = bottomColor * tint;
  constexpr int kRows = 256;
  if (!ramp_ || rampOwner_ != ctx.graphics || !(top == rampTop_) || !(bottom == rampBottom_)) {
    // Two equal columns: the software renderer's linear stretch of a one-texel-wide texture
    // blends in bytes past its end (uninitialised pixels in frames and PNGs).
    constexpr int kColumns = 2;
    std::vector<uint8_t> px(kRows * kColumns * 4);
    for (int y = 0; y < kRows; ++y) {
      const Color c = Color::Lerp(top, bottom, float(y) / float(kRows - 1));
      const float ch[4] = {c.r, c.g, c.b, c.a};
      for (int x = 0; x < kColumns; ++x)
        for (int k = 0; k < 4; ++k)
          px[std::size_t((y * kColumns + x) * 4 + k)] = uint8_t(std::clamp(ch[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    if (ramp_ && rampOwner_ == ctx.graphics) {
      ctx.graphics->UpdateTexture(ramp_, px.data());
    } else {
      ramp_ = ctx.graphics->CreateTexture(kColumns, kRows, px.data());
      rampOwner_ = ctx.graphics;
    }
    rampTop_ = top;
    rampBottom_ = bottom;
  }
  const glm::vec2 out(ctx.graphics->OutputSize());
  const glm::vec2 corners[4] = {{0, 0}, {out.x, 0}, {out.x, out.y}, {0, out.y}};
  const bool opaque = top.a >= 1.0f && bottom.a >= 1.0f;
  ctx.graphics->DrawQuad(ramp_, corners, UvRect{}, Color{1, 1, 1, 1}, opaque ? BlendMode::None : BlendMode::Alpha);
}

void GradientBackground::OnDestroy() {
  if (ramp_ && rampOwner_) rampOwner_->DestroyTexture(ramp_);
  ramp_ = 0;
}

}  // namespace platform
