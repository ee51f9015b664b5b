// Headless frames of the showcase scene at phone resolution: renderer throughput.
#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/showcase.h"

namespace {

void BM_ShowcaseFrameHeadless(benchmark::State& state) {
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(int(state.range(0)), int(state.range(1)));
  auto app = lumivo::App::Create(opts);
  if (!app) {
    state.SkipWithError(app.error().c_str());
    return;
  }
  (*app)->engine().RegisterScene("Showcase", lumivo::BuildShowcase);
  (*app)->engine().LoadScene("Showcase");
  for (int i = 0; i < 10; ++i) (*app)->Step();  // warm the text and texture caches
  for (auto _ : state) (*app)->Step();
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShowcaseFrameHeadless)
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
