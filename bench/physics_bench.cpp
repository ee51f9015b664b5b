// One fixed step with one mover among many triggers: with the grid the cost of a step must not
// grow with triggers far from the mover (10,000 triggers at most 2x the cost of 100).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/trigger_world.h"

namespace {

// Checkpoint-sized circles 3 units apart on a square lattice; the count only widens the area.
void StepOneMover(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
  platform::TriggerWorld world(4.0f);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      world.AddTrigger(platform::CircleShape{{3.0f * x, 3.0f * y}, 1.0f}, {},
                       static_cast<uint64_t>(y * side + x));
    }
  }
  // The dot's speed (4 units/s) at the 0.005 s physics step, back and forth over a row.
  const platform::BodyHandle mover = world.AddMover({0, 0}, 0.1f);
  float x = 0.0f, dx = 0.02f;
  size_t events = 0;
  for (auto _ : state) {
    x += dx;
    if (x > 27.0f || x < 0.0f) dx = -dx;
    world.SetPosition(mover, {x, 0.0f});
    events += world.Step().size();
  }
  benchmark::DoNotOptimize(events);
  state.counters["triggers"] = static_cast<double>(world.TriggerCount());
}
BENCHMARK(StepOneMover)->Arg(100)->Arg(10000);

// A fast mover crossing several cells in one step (a boost or a large step).
void StepFastMover(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
  platform::TriggerWorld world(4.0f);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      world.AddTrigger(platform::CircleShape{{3.0f * x, 3.0f * y}, 1.0f});
    }
  }
  const platform::BodyHandle mover = world.AddMover({0, 0}, 0.1f);
  float x = 0.0f, dx = 2.0f;
  for (auto _ : state) {
    x += dx;
    if (x > 27.0f || x < 0.0f) dx = -dx;
    world.SetPosition(mover, {x, 1.0f});
    benchmark::DoNotOptimize(world.Step().size());
  }
}
BENCHMARK(StepFastMover)->Arg(100)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
