// Strips as the level draws them, on their own, on the headless screen at 540x960 and
// 1080x1920: short fading tails sampled every frame (the ambient followers), the dot's wide
// trail changing colour along it, and the path's long, even outline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/render/line_renderer.h"
#include "platform/render/renderer.h"

namespace {

using platform::Color;

struct Strip {
  std::vector<glm::vec2> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  bool closed = false;
};

// Twenty tails of 26 points 3.4 pixels apart along arcs, fading and narrowing to the tail.
std::vector<Strip> Tails(float scale) {
  std::vector<Strip> out;
  for (int k = 0; k < 20; ++k) {
    Strip s;
    const glm::vec2 centre(270.0f * scale, 480.0f * scale);
    const float radius = (120.0f + 9.0f * float(k)) * scale, a0 = 0.31f * float(k);
    for (int i = 0; i < 26; ++i) {
      const float t = float(i) / 25.0f, a = a0 - float(i) * 3.4f * scale / radius;
      s.pts.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
      s.widths.push_back(4.2f * scale * (1.0f - t));
      s.colors.push_back(Color{1, 1, 1, 0.45f * (1.0f - t)});
    }
    out.push_back(s);
  }
  return out;
}

// The dot's own trail: 19 points 10 pixels apart round a bend, 18 pixels wide at the head
// narrowing to none, from its bright head colour to a clear tail.
std::vector<Strip> DotTrail(float scale) {
  Strip s;
  for (int i = 0; i < 19; ++i) {
    const float t = float(i) / 18.0f, a = 0.02f * float(i);
    s.pts.push_back(
        glm::vec2(120.0f + 200.0f * std::sin(a), 300.0f + 200.0f * (1.0f - std::cos(a))) * scale);
    s.widths.push_back(9.0f * scale * (1.0f - t));
    s.colors.push_back(Color::Lerp(Color{1, 0.9f, 0.7f, 1}, Color{1, 0.5f, 0.2f, 0}, t));
  }
  return {s};
}

// Three closed outlines of 36 points, one colour, half see-through.
std::vector<Strip> Outlines(float scale) {
  std::vector<Strip> out;
  for (int k = 0; k < 3; ++k) {
    Strip s;
    s.closed = true;
    for (int i = 0; i < 36; ++i) {
      const float a = 6.2831853f * float(i) / 36.0f;
      const float r = (300.0f + 40.0f * float(k) + 60.0f * std::sin(5.0f * a)) * scale;
      s.pts.push_back(glm::vec2(270.0f * scale, 480.0f * scale) +
                      r * glm::vec2(std::cos(a), std::sin(a)));
      s.widths.push_back(4.8f * scale);
      s.colors.push_back(Color{0.95f, 0.95f, 1, 0.5f});
    }
    out.push_back(s);
  }
  return out;
}

void Run(benchmark::State& state, const std::vector<Strip>& strips) {
  const int w = int(state.range(0)), h = int(state.range(1));
  auto backend = platform::CreateHeadlessBackend(w, h);
  platform::Graphics& g = backend->graphics();
  platform::RenderContext ctx;
  ctx.graphics = &g;
  platform::StripScratch scratch;
  g.Clear(Color{0.1f, 0.1f, 0.2f, 1});  // once: the strips blend onto what is there
  for (auto _ : state) {
    for (const Strip& s : strips)
      platform::DrawStrip(ctx, s.pts, s.widths, s.colors, s.closed, 0, platform::BlendMode::Alpha,
                          scratch);
    g.Flush();
  }
}

void BM_FadingTails(benchmark::State& state) { Run(state, Tails(float(state.range(0)) / 540.0f)); }
void BM_Outlines(benchmark::State& state) { Run(state, Outlines(float(state.range(0)) / 540.0f)); }
void BM_DotTrail(benchmark::State& state) { Run(state, DotTrail(float(state.range(0)) / 540.0f)); }

BENCHMARK(BM_FadingTails)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Outlines)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DotTrail)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
