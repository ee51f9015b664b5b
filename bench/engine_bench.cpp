// One engine frame with many idle components: the cost of the frame order itself.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

class Idle : public platform::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
  void LateUpdate() override {}
  void FixedUpdate() override {}
};

void BM_FrameOfIdleComponents(benchmark::State& state) {
  platform::Engine engine;
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) engine.CreateObject("idle")->AddComponent<Idle>();
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);  // three physics steps and one frame each
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfIdleComponents)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
