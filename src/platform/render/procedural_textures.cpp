/*
 * Paints white 128 by 128 textures whose alpha depends on the distance from the centre. Disc and
 * Ring each hand Make a shape number and an alpha function; Make looks in a cache shared by the
 * whole process and paints, uploads and stores a texture only on a miss.
 */
#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace platform {

namespace {

constexpr int kSize = 128;

// Keyed by the graphics object, so a second backend (tests) gets its own textures.
std::map<std::tuple<const Graphics*, int, int>, TextureId>& Cache() {
  static std::map<std::tuple<const Graphics*, int, int>, TextureId> cache;
  return cache;
}

template <typename Alpha>
TextureId Make(Graphics& g, int kind, float param, Alpha alpha) {
  // The parameter is keyed in thousandths, so 0.18 becomes 180 and values that round alike share a
  // texture; kind keeps discs and rings apart.
  const auto key = std::make_tuple(&g, kind, int(std::lround(param * 1000)));
  auto& cache = Cache();
  // A stored id that is no longer valid counts as a miss, and the new texture replaces it.
  if (auto it = cache.find(key); it != cache.end() && g.IsValid(it->second)) return it->second;
  std::vector<uint8_t> px(std::size_t(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (float(x) + 0.5f) / (kSize * 0.5f) - 1.0f;
      const float dy = (float(y) + 0.5f) / (kSize * 0.5f) - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);  // 0 centre, 1 rim
      uint8_t* p = &px[std::size_t((y * kSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(std::clamp(alpha(r), 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  const TextureId id = g.CreateTexture(kSize, kSize, px.data());
  g.SetTextureRound(id, true);  // alpha depends on the distance from the centre only
  cache[key] = id;
  return id;
}

}  // namespace

TextureId ProceduralTextures::Disc(Graphics& g, float softness) {
  const float edge = 2.0f / kSize;  // one pixel of anti-aliasing
  return Make(g, 0, softness, [=](float r) {
    const float rim = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
    if (softness <= 0) return rim;
    // With softness 0.5, r = 0.75 gives fall 0.5 and so alpha 0.25.
    const float fall = std::clamp((1.0f - r) / std::max(softness, edge), 0.0f, 1.0f);
    return rim * fall * fall;
  });
}

TextureId ProceduralTextures::Ring(Graphics& g, float thickness) {
  const float edge = 2.0f / kSize;
  return Make(g, 1, thickness, [=](float r) {
    const float outer = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
    // Thickness 0.18 starts the inner edge at r = 0.82.
    const float inner = std::clamp((r - (1.0f - thickness)) / edge, 0.0f, 1.0f);
    return std::min(outer, inner);
  });
}

}  // namespace platform
