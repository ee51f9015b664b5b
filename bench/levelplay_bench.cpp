// Level play speed: a whole autoplayed run of a 2,000-anchor level on the simulator (reported
// as game seconds per real second), and the logic of one frame of a running level at 50 and
// 5,000 anchors (no rendering) — the frame must not grow with the level.
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "level_run.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/sim.h"
#include "core/log.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "levels/level_curve_template.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/game_scene.h"

namespace {

void BM_SimAutoplayGreen2000(benchmark::State& state) {
  core::Log::SetEnabled(false);
  // Built in code (a level file holds at most 1,000 anchors); it stands in for the level named.
  auto options = lumivo::ParseSimOptions(
      {"--level", "1", "--autoplay", "green", "--max-seconds", "5000"}, false);
  if (!options) return bench::Fail(state, options.error());
  options.value().built = std::make_shared<LevelParams>(bench::RingLevel(2000));
  double game = 0, wall = 0;
  bool won = true;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    lumivo::SimResult r = lumivo::RunLevel(options.value(), nullptr);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    game += r.gameTime;
    won = won && r.end == lumivo::SimResult::End::Win && r.stars == 3;
  }
  if (!(game > 0) || !(wall > 0)) return bench::Fail(state, "the level did not run");
  if (!won) return bench::Fail(state, "the bot did not win the level with three stars");
  state.counters["game_s_per_real_s"] = game / wall;
  state.counters["won_3_stars"] = 1;
  core::Log::SetEnabled(true);
}
BENCHMARK(BM_SimAutoplayGreen2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// One frame of a level whose dot is running, logic only.
void BM_RunningFrame(benchmark::State& state) {
  core::Log::SetEnabled(false);
  platform::Engine engine;
  engine.AddSystem<platform::Physics2D>(engine);
  engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
  platform::PreferenceStore prefs;
  engine.services().Set<platform::PreferenceStore>(&prefs);
  LevelParams p;
  p.Name = "Bench";
  p.Curve = LevelCurveTemplate::Make("Bench", bench::Ring(static_cast<int>(state.range(0))));
  p.Direction = Line::Dir::Counterclockwise;
  p.Scale = glm::vec3(1);
  GameSheduler::CurrentLevelParams = p;
  GameSheduler::CurrentLevel = 3;
  GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
  scenes::RegisterGameScene(engine);
  engine.LoadScene("Game");
  engine.input().BeginFrame({{platform::PointerEvent::Type::Down, 0, glm::vec2(1, 1)}}, false);
  engine.Frame(1.0 / 60);
  engine.input().BeginFrame({}, false);
  PlayerMovement* dot = PlayerMovement::instance.get();
  for (auto _ : state) {
    engine.Frame(1.0 / 60);
    // Keep the dot running on its first leg: no checkpoint is met, no loss is asked for.
    state.PauseTiming();
    dot->transform().SetPosition(dot->PreviousPoint);
    if (auto* body = dot->GetComponent<platform::Rigidbody2D>()) body->Teleport(dot->PreviousPoint);
    state.ResumeTiming();
  }
  state.counters["anchors"] = static_cast<double>(state.range(0));
  engine.UnloadAll();
  engine.services().Clear();
  core::Log::SetEnabled(true);
}
BENCHMARK(BM_RunningFrame)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

LUMIVO_BENCH_MAIN()
