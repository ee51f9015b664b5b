// A frame of a running level at a phone's 1170x2532 pixels, headless: the native side of the
// browser build's frame benchmark (bench/web/bench_web.js runs both, side by side, and divides),
// beside the floors (floor_frame.h) measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "floor_frame.h"
#include "level_run.h"

namespace {

void BM_PhoneLevelFrame(benchmark::State& state) {
  bench::LevelRun run;
  if (auto error = run.Start(1, 1170, 2532); !error.empty()) return bench::Fail(state, error);
  const bench::Floors floors = bench::MeasureFloors(*run.app);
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
  if (ms.empty() || sum <= 0) return bench::Fail(state, "nothing was measured");
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["mean_ms"] = sum / double(ms.size());
  bench::ReportFrame(state, ms[ms.size() / 2] / 1e3, floors);
}
BENCHMARK(BM_PhoneLevelFrame)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

LUMIVO_BENCH_MAIN()
