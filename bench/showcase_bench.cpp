// Headless frames of the showcase scene at phone resolution: renderer throughput, beside the
// floors (floor_frame.h) measured in the same run.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/showcase.h"
#include "floor_frame.h"

namespace {

void BM_ShowcaseFrameHeadless(benchmark::State& state) {
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(int(state.range(0)), int(state.range(1)));
  auto app = lumivo::App::Create(opts);
  if (!app) return bench::Fail(state, app.error());
  const bench::Floors floors = bench::MeasureFloors(**app);
  (*app)->engine().RegisterScene("Showcase", lumivo::BuildShowcase);
  (*app)->engine().LoadScene("Showcase");
  for (int i = 0; i < 10; ++i) (*app)->Step();  // warm the text and texture caches
  bench::MeasureFrames(state, floors, [&] { (*app)->Step(); });
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShowcaseFrameHeadless)
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

LUMIVO_BENCH_MAIN()
