// One frame of a level at 1080x1920 drawn headless with every effect of a run going (a speed
// run with its streaks, hit rings, green bursts, waves, the companions, the particle trail and
// the combo sparkles) against the same frame with those effects switched off. The effects'
// share is the first over the second; it should stay within 1.2. Both beside the floors
// (floor_frame.h) measured in the same run.
#include <benchmark/benchmark.h>

#include "floor_frame.h"
#include "level_run.h"

#include <memory>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "core/log.h"
#include "levelplay/boost_control.h"
#include "levelplay/combo_particle_controller.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "levelplay/ring_particle_controller.h"
#include "levelplay/wave.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "platform/transform.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay_config.h"

namespace {

// Keeps every effect busy: the speed run starts again as soon as it ends, and a ring, a burst
// and a wave go off four times a second (more hits than a speed run makes).
void Feed(int frame) {
  BoostControl* boost = BoostControl::instance.get();
  PlayerMovement* dot = PlayerMovement::instance.get();
  if (!boost || !dot) return;
  if (!BoostControl::isSpeedRunActive && dot->enabled()) {
    boost->PointsToReloadStatic = boost->PointsToReload;
    boost->ActivateSpeedRun();
  }
  if (frame % 15 != 0) return;
  const glm::vec3 at = dot->transform().position();
  if (auto* ring = RingParticleController::instance.get())
    ring->PlayParticle(Zones::ZonesType::Green, at);
  if (auto* combo = ComboParticleController::instance.get()) combo->PlayParticle(at);
  if (dot->WaveObject) dot->WaveObject->PlayOneTime(Wave::Strength::Middle);
}

void SwitchEffectsOff(platform::Engine& e) {
  for (const char* name : {"HitEffects", "ComboBursts", "BoostEffect", "Followers", "TriangleTrail",
                           "Combo1", "Combo2", "PlayerWave", "TrailGlow", "Tail"})
    while (platform::GameObject* go = e.Find(name)) go->SetActive(false);
}

void BM_RunEffects1080x1920(benchmark::State& state) {
  core::Log::SetEnabled(false);
  const bool effects = state.range(0) == 1;
  bench::LevelRun run;
  run.pressAt = {540, 1000};
  if (std::string error = run.Start(39); !error.empty()) return bench::Fail(state, error);
  const bench::Floors floors = bench::MeasureFloors(*run.app);
  // The finish never opens, so every measured frame is one of a running level: at double speed
  // the dot would otherwise cross it halfway through and the rest would time the win.
  GameSheduler::SetMaxScore(1000000);
  // Start the dot, then three greens in a row so the companions and sparkles come out.
  run.wants = true;
  for (int i = 0;
       i < 600 && (!PlayerMovement::instance || PlayerMovement::instance->ParticleStages < 3); ++i)
    run.Frame();
  int frame = 0;
  for (int i = 0; i < 30; ++i) {
    Feed(frame++);
    run.Frame();
  }
  if (!effects) SwitchEffectsOff(run.app->engine());
  if (!bench::MeasureFrames(state, floors, [&] {
        Feed(frame++);
        run.Frame();
      }))
    return;
  if (!run.Running()) return bench::Fail(state, "the run ended while it was timed");
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["running"] =
      GameSheduler::instance && !GameSheduler::instance->isLose && !GameSheduler::instance->isWin
          ? 1
          : 0;
  state.counters["speed_run"] = BoostControl::isSpeedRunActive ? 1 : 0;
  state.counters["lost"] = GameSheduler::instance && GameSheduler::instance->isLose ? 1 : 0;
  state.counters["won"] = GameSheduler::instance && GameSheduler::instance->isWin ? 1 : 0;
  state.SetLabel(effects ? "every effect" : "effects off");
  core::Log::SetEnabled(true);
}
BENCHMARK(BM_RunEffects1080x1920)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

LUMIVO_BENCH_MAIN()
