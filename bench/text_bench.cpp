// Cost of text: a cache hit (every frame for every label), a miss (a changed score or timer)
// and layout alone, for a Latin, an Arabic and a mixed CJK string.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/backend.h"
#include "platform/text.h"

namespace {

const char* const kSamples[] = {"Level 12 complete!", "مرحبا بك في المستوى",
                                "レベル 12 クリア 你好"};

struct Fixture {
  std::unique_ptr<platform::Backend> backend = platform::CreateHeadlessBackend(64, 64);
  platform::TextRenderer text{backend->graphics(), {}, 64};  // fonts from <assets>/fonts
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_RenderCached(benchmark::State& state) {
  auto& t = Shared().text;
  const char* s = kSamples[state.range(0)];
  t.Render(s, 32, platform::Color::White());
  for (auto _ : state) benchmark::DoNotOptimize(t.Render(s, 32, platform::Color::White()));
}
BENCHMARK(BM_RenderCached)->DenseRange(0, 2);

void BM_RenderMiss(benchmark::State& state) {
  auto& t = Shared().text;
  const std::string base = kSamples[state.range(0)];
  int n = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(t.Render(base + std::to_string(n++), 32, platform::Color::White()));
}
BENCHMARK(BM_RenderMiss)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_Measure(benchmark::State& state) {
  auto& t = Shared().text;
  const char* s = kSamples[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(t.Measure(s, 32, 200));
}
BENCHMARK(BM_Measure)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
