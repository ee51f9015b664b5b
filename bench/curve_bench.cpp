// GetPointAt on a built level curve: the cost per call should not grow with the anchor count.
#include <benchmark/benchmark.h>

#include <cmath>

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "platform/engine.h"

namespace {

void BM_GetPointAt(benchmark::State& state) {
  const int anchors = static_cast<int>(state.range(0));
  platform::Engine engine;
  engine.RegisterScene("S", [](platform::Scene&) {});
  engine.LoadScene("S");
  auto* curve = engine.CreateObject("curve")->AddComponent<BezierCurve>();
  curve->SetClose(true);
  for (int i = 0; i < anchors; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(anchors);
    auto* p = engine.CreateObject("anchor")->AddComponent<BezierPoint>();
    p->SetPosition({5 * std::cos(a), 5 * std::sin(a), 0});
    p->SetCurve(curve);
  }
  curve->GetPointAt(0.5f, 0, Line::Dir::Clockwise);  // builds the length cache and walk table
  float t = 0.0f;
  int start = 0;
  for (auto _ : state) {
    t += 0.0137f;
    if (t >= 1.0f) t -= 1.0f;
    start = (start + 7) % anchors;
    benchmark::DoNotOptimize(curve->GetPointAt(t, start, Line::Dir::Counterclockwise));
  }
}

}  // namespace

BENCHMARK(BM_GetPointAt)->Arg(50)->Arg(5000);
BENCHMARK_MAIN();
