#pragma once
// The floor a frame is measured against: what a plain SDL program draws on the same renderer
// and size (clear, one full-screen texture copy, present).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "app/app.h"
#include "platform/graphics.h"

namespace bench {

// Median of `frames` floor frames on this app's renderer, in seconds. The full-screen texture
// made from an RGBA image keeps SDL's default blending; `opaque` copies it unblended (the
// cheapest frame there is).
inline double FloorSeconds(lumivo::App& app, bool opaque = false, int frames = 60) {
  platform::Graphics& g = app.backend().graphics();
  const glm::ivec2 size = g.OutputSize();
  std::vector<uint8_t> px(std::size_t(size.x) * std::size_t(size.y) * 4, 0);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = uint8_t(i / 4 % 251);
    px[i + 1] = 80;
    px[i + 2] = 160;
    px[i + 3] = 255;
  }
  const platform::TextureId tex = g.CreateTexture(size.x, size.y, px.data());
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    g.SetTarget(0);
    g.Clear(platform::Color{0, 0, 0, 1});
    g.Copy(tex, platform::RectI{0, 0, size.x, size.y},
           opaque ? platform::BlendMode::None : platform::BlendMode::Alpha);
    app.backend().Present();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  g.DestroyTexture(tex);
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
