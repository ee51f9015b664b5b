/*
 * Computes small particle and zone textures pixel by pixel on the CPU and uploads them to the
 * graphics. Ensure is the one gate: Awake and the getters call it first, and it draws the whole
 * set as soon as a graphics object can be had. Draw turns a signed distance, negative inside the
 * shape, into alpha; Paint takes alpha from its function directly. Awake hands the triangle and
 * the dot to the listed particle systems, and OnDestroy gives the textures back.
 */
#include "scenes/particle_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

namespace scenes {

void ParticleShapes::Awake() {
  Ensure();
  for (platform::ParticleSystem* ps : Triangles)
    if (ps) ps->texture.texture = triangle_;
  for (platform::ParticleSystem* ps : Dots)
    if (ps) ps->texture.texture = dot_;
}

void ParticleShapes::OnDestroy() {
  // Null here means Ensure never got a graphics object, so there is nothing to destroy.
  if (!graphics_) return;
  for (platform::TextureId t : {triangle_, dot_, streak_, spark_, zones_[0], zones_[1], zones_[2]})
    if (t) graphics_->DestroyTexture(t);
}

platform::TextureId ParticleShapes::dot() {
  Ensure();
  return dot_;
}
platform::TextureId ParticleShapes::triangle() {
  Ensure();
  return triangle_;
}
platform::TextureId ParticleShapes::streak() {
  Ensure();
  return streak_;
}
platform::TextureId ParticleShapes::spark() {
  Ensure();
  return spark_;
}

platform::TextureId ParticleShapes::zone(int kind) {
  Ensure();
  // A kind outside 0 to 2 gives 0, the same id that stands for a texture not made yet.
  return kind >= 0 && kind < 3 ? zones_[kind] : 0;
}

void ParticleShapes::Ensure() {
  // A set graphics_ doubles as the "already drawn" mark. Without a render system it stays null, so
  // a later call tries again and until then the getters return 0.
  if (graphics_) return;
  auto* rs = engine().GetSystem<platform::RenderSystem>();
  graphics_ = rs ? rs->graphics() : nullptr;
  if (!graphics_) return;
  triangle_ = Draw([](float x, float y) {
    // Distance to an upright triangle: apex at the top, base near the bottom.
    constexpr float top = 0.42f, base = -0.32f, half = 0.44f;
    const float h = top - base;
    // Distance to the slanted side through (0, top) and (half, base); the absolute x mirrors it to
    // the left. At the centre it is about -0.21 and the base gives -0.32, so the larger, -0.21,
    // counts.
    const float side = (h * std::abs(x) + half * (y - top)) / std::sqrt(h * h + half * half);
    return std::max(side, base - y);
  });
  // The wide fade makes the glow: alpha is 1 up to radius 0.05, one half at 0.275 and 0 at 0.5.
  dot_ = Draw([](float x, float y) { return std::sqrt(x * x + y * y) - 0.5f; }, 0.45f);
  // A thin upright capsule.
  streak_ = Draw(
      [](float x, float y) {
        const float cy = std::max(std::abs(y) - 0.4f, 0.0f);
        return std::sqrt(x * x + cy * cy) - 0.08f;
      },
      0.04f);
  // Four thin points around a bright middle.
  spark_ = Draw(
      [](float x, float y) {
        const float ax = std::abs(x), ay = std::abs(y);
        // Each term is a thin rhombus along one axis, and the smaller of the two joins them into a
        // cross.
        const float arm = std::min(ax + ay * 6.0f, ay + ax * 6.0f);
        return std::min(arm - 0.5f, std::sqrt(x * x + y * y) - 0.12f);
      },
      0.08f);
  constexpr float kPi = 3.14159265f;
  constexpr float px = 1.0f / 128.0f;  // one texel: the anti-aliasing width
  // Unlike Draw's fade, this one is centred on the edge: 1 at half of w inside, 0.5 on the edge, 0
  // at half of w outside.
  auto smooth = [](float d, float w) { return std::clamp(0.5f - d / w, 0.0f, 1.0f); };
  // Outer: faint fill, a rim of twelve dots.
  zones_[0] = Paint(128, [&](float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float inside = smooth(r - 0.5f, 2 * px);
    const float a = std::atan2(y, x);
    const float step = 2 * kPi / 12;
    // Snaps to the closest multiple of 30 degrees, so one distance test serves the twelve dots: 40
    // degrees goes to 30.
    const float near = std::round(a / step) * step;
    const glm::vec2 c(0.455f * std::cos(near), 0.455f * std::sin(near));
    const float dot =
        smooth(std::sqrt((x - c.x) * (x - c.x) + (y - c.y) * (y - c.y)) - 0.035f, 2 * px);
    return std::max(0.16f * inside, dot);
  });
  // Middle: a lighter fill, a dashed rim of ten dashes.
  zones_[1] = Paint(128, [&](float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float inside = smooth(r - 0.5f, 2 * px);
    const float ring = smooth(std::abs(r - 0.465f) - 0.022f, 2 * px);
    const float a = std::atan2(y, x) / (2 * kPi) * 10.0f;
    // One dash period is 36 degrees, and 0.3 to either side fills 60 percent of it. The angle's
    // seam at -5 and 5 falls in the middle of a dash and does not show.
    const float dash = std::abs(a - std::round(a)) < 0.3f ? 1.0f : 0.0f;
    return std::max(0.24f * inside, ring * dash);
  });
  // Inner: a filled disc with a solid rim.
  zones_[2] = Paint(128, [&](float x, float y) {
    const float r = std::sqrt(x * x + y * y);
    const float inside = smooth(r - 0.5f, 2 * px);
    const float ring = smooth(std::abs(r - 0.45f) - 0.05f, 2 * px);
    return std::max(0.5f * inside, ring);
  });
  // Alpha by distance from the centre alone: drawn upright whatever the camera's roll.
  for (platform::TextureId round : {dot_, zones_[2]}) graphics_->SetTextureRound(round, true);
}

template <typename F>
platform::TextureId ParticleShapes::Paint(int size, F alpha) {
  std::vector<uint8_t> px(static_cast<std::size_t>(size * size * 4), 255);
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(size) - 0.5f;
      // Row 0 is the top of the picture, so y is turned to point up.
      const float y = 0.5f - (static_cast<float>(j) + 0.5f) / static_cast<float>(size);
      const float a = std::clamp(alpha(x, y), 0.0f, 1.0f);
      px[static_cast<std::size_t>((j * size + i) * 4 + 3)] =
          static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  return graphics_->CreateTexture(size, size, px.data());
}

// Alpha from a distance field over [-0.5, 0.5]^2: opaque inside, `soft` wide fade at the edge.
template <typename F>
platform::TextureId ParticleShapes::Draw(F distance, float soft) {
  constexpr int kSize = 64;
  std::vector<uint8_t> px(kSize * kSize * 4, 255);
  for (int j = 0; j < kSize; ++j) {
    for (int i = 0; i < kSize; ++i) {
      const float x = (static_cast<float>(i) + 0.5f) / kSize - 0.5f;
      const float y = 0.5f - (static_cast<float>(j) + 0.5f) / kSize;
      // The fade lies wholly inside the edge: with soft 0.04, a point 0.02 inside gets 0.5, stored
      // as 128.
      const float a = std::clamp(-distance(x, y) / soft, 0.0f, 1.0f);
      px[static_cast<std::size_t>((j * kSize + i) * 4 + 3)] =
          static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  }
  return graphics_->CreateTexture(kSize, kSize, px.data());
}

}  // namespace scenes
