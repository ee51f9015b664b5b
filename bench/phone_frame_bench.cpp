// A frame of a running level at a phone's 1170x2532 pixels, headless: the native side of the
// browser build's frame benchmark (bench/web/bench_web.js runs both, side by side, and divides).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "level_run.h"

namespace {

void BM_PhoneLevelFrame(benchmark::State& state) {
  bench::LevelRun run;
  if (auto error = run.Start(1, 1170, 2532); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  run.pressAt = {585, 1900};
  for (int i = 0; i < 120; ++i) run.Frame();  // the run is under way, its textures made
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run.Frame();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double m : ms) sum += m;
  if (ms.empty() || sum <= 0) {
    state.SkipWithError("nothing was measured");
    return;
  }
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["mean_ms"] = sum / double(ms.size());
}
BENCHMARK(BM_PhoneLevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
