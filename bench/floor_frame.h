#pragma once
// The floors a frame is measured against, both taken in the same process as the frame:
//  - sdl: the cheapest frame an SDL program draws on the same renderer and size: one
//    full-screen opaque texture copied with blending off, then present (a clear before it
//    would be painted over, so the floor leaves it out as the game's own frames do);
//  - memcpy: one copy of the frame's bytes in memory, which no renderer beats.
// Every frame figure is printed beside both, with its ratio to each ("x_sdl", "x_memcpy").
// Figures are medians: the machine is shared, and a few slow frames say nothing about us.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "bench_main.h"
#include "platform/backend.h"
#include "platform/graphics.h"

namespace bench {

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Median seconds of `frames` unblended floor frames on this app's renderer (the clear that the
// copy covers is done once, before the timing).
inline double SdlFloorSeconds(lumivo::App& app, int frames = 120) {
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
  g.SetTarget(0);
  g.Clear(platform::Color{0, 0, 0, 1});
  for (int i = 0; i < frames; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    g.SetTarget(0);
    g.Copy(tex, platform::RectI{0, 0, size.x, size.y}, platform::BlendMode::None);
    app.backend().Present();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  g.DestroyTexture(tex);
  return Median(times);
}

// Median seconds of copying a frame of `size` pixels (four bytes each) with memcpy.
inline double MemcpyFloorSeconds(glm::ivec2 size, int copies = 120) {
  const std::size_t bytes = std::size_t(size.x) * std::size_t(size.y) * 4;
  std::vector<uint8_t> from(bytes, 7), to(bytes, 0);
  std::vector<double> times;
  for (int i = 0; i < copies; ++i) {
    from[std::size_t(i) % bytes] = uint8_t(i);
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return Median(times);
}

struct Floors {
  double sdl = 0, memcpy = 0;  // seconds
};

inline Floors MeasureFloors(lumivo::App& app) {
  Floors f;
  f.sdl = SdlFloorSeconds(app);
  f.memcpy = MemcpyFloorSeconds(app.backend().graphics().OutputSize());
  return f;
}

// A frame figure (seconds) beside its floors. A figure or floor that is not a positive time
// means nothing was measured: the benchmark fails rather than print zeros.
inline bool ReportFrame(benchmark::State& state, double frame, const Floors& floors,
                        const std::string& prefix = "") {
  auto usable = [](double s) { return std::isfinite(s) && s > 0; };
  if (!usable(frame) || !usable(floors.sdl) || !usable(floors.memcpy)) {
    Fail(state, "nothing measured: frame " + std::to_string(frame * 1e3) + " ms, floors " +
                    std::to_string(floors.sdl * 1e3) + " / " + std::to_string(floors.memcpy * 1e3) +
                    " ms");
    return false;
  }
  state.counters[prefix + "frame_ms"] = frame * 1e3;
  state.counters["floor_sdl_ms"] = floors.sdl * 1e3;
  state.counters["floor_memcpy_ms"] = floors.memcpy * 1e3;
  state.counters[prefix + "x_sdl"] = frame / floors.sdl;
  state.counters[prefix + "x_memcpy"] = frame / floors.memcpy;
  return true;
}

// Times `frame()` once per iteration; reports the median frame against the floors (and the
// slowest one as "max_ms").
template <typename Fn>
bool MeasureFrames(benchmark::State& state, const Floors& floors, Fn frame) {
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  if (!times.empty())
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end()) * 1e3;
  return ReportFrame(state, Median(times), floors);
}

}  // namespace bench
