/*
 * Paints white textures whose alpha channel holds the shape, leaving the colour to whoever draws
 * them. A request is first looked up by graphics object, shape number and a parameter rounded to
 * thousandths; a miss, or an entry the graphics object no longer calls valid, runs the per-pixel
 * loop, uploads the picture and stores its id. Disc and Ring share one radial painter and hand it
 * a function from radius to alpha, while Star builds an outline and measures each pixel's distance
 * to it.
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
  // Rounding to thousandths makes the float usable as a key: 0.18 becomes 180, and 0.1801 finds
  // the same texture.
  const auto key = std::make_tuple(&g, kind, int(std::lround(param * 1000)));
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end() && g.IsValid(it->second)) return it->second;
  std::vector<uint8_t> px(std::size_t(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres are mapped to -1..1: x = 0 gives -0.992 and x = 127 gives 0.992, so the
      // picture is symmetric about its middle.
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

TextureId ProceduralTextures::Star(Graphics& g, int points, float inner) {
  points = std::clamp(points, 3, 24);
  inner = std::clamp(inner, 0.05f, 1.0f);
  // The clamped point count gives kinds 103 to 124, apart from the disc's 0 and the ring's 1.
  // Clamping comes first so that out-of-range requests share the entry of the limit they fall back
  // to.
  const auto key = std::make_tuple(&g, 100 + points, int(std::lround(inner * 1000)));
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end() && g.IsValid(it->second)) return it->second;
  // The outline, tips and notches in turn, the first tip straight up (y down in the picture).
  std::vector<std::pair<float, float>> v;
  for (int k = 0; k < points * 2; ++k) {
    const float a = 3.14159265f * float(k) / float(points) - 1.5707963f;
    const float r = (k % 2 == 0 ? 0.98f : inner * 0.98f);
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // Finer than the round ones: straight edges and tips show their pixels sooner.
  constexpr int n = 256;
  const float edge = 2.0f / n;
  std::vector<uint8_t> px(std::size_t(n * n * 4));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float px0 = (float(x) + 0.5f) / (n * 0.5f) - 1.0f;
      const float py0 = (float(y) + 0.5f) / (n * 0.5f) - 1.0f;
      bool inside = false;
      float nearest = 4.0f;
      for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const auto [xi, yi] = v[i];
        const auto [xj, yj] = v[j];
        // Even-odd test: a ray towards +x flips the state at each edge it crosses. The first
        // condition rejects horizontal edges, so the division never sees yj - yi = 0.
        if ((yi > py0) != (yj > py0) && px0 < (xj - xi) * (py0 - yi) / (yj - yi) + xi)
          inside = !inside;
        const float ex = xj - xi, ey = yj - yi;
        const float t =
            std::clamp(((px0 - xi) * ex + (py0 - yi) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(px0 - (xi + t * ex), py0 - (yi + t * ey)));
      }
      // Distance over edge is the distance in pixels: alpha is 0.5 on the outline, full half a
      // pixel inside and zero half a pixel outside.
      const float a = inside ? std::clamp(0.5f + nearest / edge, 0.0f, 1.0f)
                             : std::clamp(0.5f - nearest / edge, 0.0f, 1.0f);
      uint8_t* p = &px[std::size_t((y * n + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(a * 255.0f + 0.5f);
    }
  const TextureId id = g.CreateTexture(n, n, px.data());
  cache[key] = id;
  return id;
}

TextureId ProceduralTextures::Disc(Graphics& g, float softness) {
  const float edge = 2.0f / kSize;  // one pixel of anti-aliasing
  return Make(g, 0, softness, [=](float r) {
    const float rim = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
    if (softness <= 0) return rim;
    const float fall = std::clamp((1.0f - r) / std::max(softness, edge), 0.0f, 1.0f);
    // Squaring makes the glow drop faster near the centre: with softness 1, r = 0.5 gives 0.5 *
    // 0.5 = 0.25.
    return rim * fall * fall;
  });
}

TextureId ProceduralTextures::Ring(Graphics& g, float thickness) {
  const float edge = 2.0f / kSize;
  return Make(g, 1, thickness, [=](float r) {
    const float outer = std::clamp((1.0f - r) / edge, 0.0f, 1.0f);
    const float inner = std::clamp((r - (1.0f - thickness)) / edge, 0.0f, 1.0f);
    // The smaller ramp wins, which leaves a band: at thickness 0.18 alpha rises from r = 0.82 and
    // drops back to 0 at r = 1.
    return std::min(outer, inner);
  });
}

}  // namespace platform
