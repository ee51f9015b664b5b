#include "scenes/particle_shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scenes {

void ParticleShapes::Awake() {
  Ensure();
  for (platform::ParticleSystem* ps : Triangles)
    if (ps) ps->texture.texture = triangle_;
  for (platform::ParticleSystem* ps : Dots)
    if (ps) ps->texture.texture = dot_;
}

void ParticleShapes::OnDestroy() {
  if (!graphics_) return;
  for (platform::TextureId t : {triangle_, dot_, streak_, spark_})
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

void ParticleShapes::Ensure() {
  if (graphics_) return;
  auto* rs = engine().GetSystem<platform::RenderSystem>();
  graphics_ = rs ? rs->graphics() : nullptr;
  if (!graphics_) return;
  triangle_ = Draw([](float x, float y) {
    // Distance to an upright triangle: apex at the top, base near the bottom.
    constexpr float top = 0.42f, base = -0.32f, half = 0.44f;
    const float h = top - base;
    const float side = (h * std::abs(x) + half * (y - top)) / std::sqrt(h * h + half * half);
    return std::max(side, base - y);
  });
  dot_ = Draw([](float x, float y) { return std::sqrt(x * x + y * y) - 0.5f; }, 0.45f);
  // A thin upright capsule.
  streak_ = Draw([](float x, float y) {
    const float cy = std::max(std::abs(y) - 0.4f, 0.0f);
    return std::sqrt(x * x + cy * cy) - 0.06f;
  }, 0.04f);
  // Four thin points around a bright middle.
  spark_ = Draw([](float x, float y) {
    const float ax = std::abs(x), ay = std::abs(y);
    const float arm = std::min(ax + ay * 6.0f, ay + ax * 6.0f);
    return std::min(arm - 0.5f, std::sqrt(x * x + y * y) - 0.12f);
  }, 0.08f);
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
      const float a = std::clamp(-distance(x, y) / soft, 0.0f, 1.0f);
      px[static_cast<std::size_t>((j * kSize + i) * 4 + 3)] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  }
  return graphics_->CreateTexture(kSize, kSize, px.data());
}

}  // namespace scenes
