// The window's frame loop on a screen at rest: the menu in a 540x960 window (SDL's dummy video
// driver, so the software renderer) paced at 60 frames a second. The loop sleeps to the next
// frame instead of spinning, so its CPU time is the drawing alone: "cpu_share" is CPU seconds
// per wall second, "cpu_ms_per_frame" what one frame costs, beside the floors (floor_frame.h)
// on the same window. The menu is loaded straight away (the splash would hold the screen for
// its five seconds) and the benchmark fails unless the menu is what it timed.
// Under a display (`xvfb-run -a -s "-screen 0 1200x2400x24" ./build/bench_frame_loop_bench`)
// the same menu runs on SDL's OpenGL renderer too, where the present may or may not wait for
// the screen; without one that case is skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "app/app.h"
#include "app/game_boot.h"
#include "core/log.h"
#include "floor_frame.h"

namespace {

void MenuAtRest(benchmark::State& state, const char* videoDriver, const char* renderDriver,
                int width = 540, int height = 960) {
  setenv("SDL_VIDEODRIVER", videoDriver, 1);
  setenv("SDL_RENDER_DRIVER", renderDriver, 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  core::Log::SetEnabled(false);
  lumivo::AppOptions opts;
  opts.width = width;
  opts.height = height;
  opts.prefsInMemory = true;
  opts.audio = false;
  auto made = lumivo::App::Create(opts);
  if (!made) return bench::Fail(state, made.error());
  lumivo::App& app = **made;
  const bench::Floors floors = bench::MeasureFloors(app);
  app.prefs().SetInt("PrivacyAgree_SaveKey", 1);
  app.prefs().SetInt("Tutorial", 1);
  app.prefs().SetInt("TutorialLevelComplite", 1);
  app.prefs().SetInt("MenuTutorial.Shown", 1);
  lumivo::BootGame(app);
  app.engine().LoadScene("Menu");
  for (int i = 0; i < 120; ++i) app.Step();  // the menu settles
  auto onMenu = [&] {
    const platform::Scene* s = app.engine().activeScene();
    return s && s->name() == "Menu";
  };
  if (!onMenu()) return bench::Fail(state, "the menu is not on screen");
  double cpu = 0, game = 0, wall = 0;
  long frames = 0;
  auto seconds = [](const timespec& a, const timespec& b) {
    return double(b.tv_sec - a.tv_sec) + double(b.tv_nsec - a.tv_nsec) / 1e9;
  };
  for (auto _ : state) {
    timespec c0{}, c1{}, t0{}, t1{}, w0{}, w1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    clock_gettime(CLOCK_MONOTONIC, &w0);
    for (int i = 0; i < 60; ++i) app.Step();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    clock_gettime(CLOCK_MONOTONIC, &w1);
    cpu += seconds(c0, c1);
    game += seconds(t0, t1);
    wall += seconds(w0, w1);
    frames += 60;
  }
  if (!onMenu()) return bench::Fail(state, "the menu left the screen while it was timed");
  state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0;
  state.counters["cpu_ms_per_frame"] = frames ? cpu * 1e3 / double(frames) : 0;
  // The game's own thread; on Mesa's software OpenGL the rest is its rasteriser's threads,
  // which stand in for the GPU.
  state.counters["game_thread_ms_per_frame"] = frames ? game * 1e3 / double(frames) : 0;
  state.counters["fps"] = wall > 0 ? double(frames) / wall : 0;
  if (frames) bench::ReportFrame(state, game / double(frames), floors);
  app.engine().UnloadAll();
  lumivo::ShutdownGame(app);
  core::Log::SetEnabled(true);
}
void BM_MenuAtRestInAWindow(benchmark::State& state) { MenuAtRest(state, "dummy", "software"); }
BENCHMARK(BM_MenuAtRestInAWindow)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MenuAtRestOnOpenGL(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display)
    return state.SkipWithError("no DISPLAY: run it under xvfb-run for the OpenGL renderer");
  MenuAtRest(state, "x11", "opengl", int(state.range(0)), int(state.range(1)));
}
BENCHMARK(BM_MenuAtRestOnOpenGL)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

LUMIVO_BENCH_MAIN()
