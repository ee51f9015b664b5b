// One frame of the level scene drawn headless at phone resolution, run by the autoplay bot:
// everything (HUD, mini-map camera and display, trails, followers), everything but the
// mini-map, and the level alone. The mini-map's share is the first minus the second. Each
// beside the floors (floor_frame.h) measured in the same run.
#include <benchmark/benchmark.h>

#include "floor_frame.h"
#include "level_run.h"

#include <memory>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "core/log.h"
#include "levelplay/game_sheduler.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "minimap/main_mini_map.h"
#include "minimap/mini_map_view.h"
#include "platform/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay_config.h"

namespace {

enum Variant { kEverything = 0, kNoMiniMap = 1, kLevelAlone = 2 };

void Strip(platform::Engine& e, Variant v) {
  if (v == kEverything) return;
  if (MiniMapView* view = e.services().Get<MiniMapView>()) view->gameObject()->SetActive(false);
  if (GameSheduler* g = GameSheduler::instance.get(); g && g->Map)
    g->Map->gameObject()->SetActive(false);
  for (platform::ui::Canvas* c : e.FindObjectsOfType<platform::ui::Canvas>())
    if (c->gameObject()->name() == "MiniMapCanvas") c->gameObject()->SetActive(false);
  if (v != kLevelAlone) return;
  // The HUD stops drawing but keeps taking presses (its touch area is a UI element).
  for (platform::ui::Graphic* g : e.FindObjectsOfType<platform::ui::Graphic>()) {
    if (g->raycastTarget)
      g->color.a = 0;
    else
      g->SetEnabled(false);
  }
  for (platform::TrailRenderer* t : e.FindObjectsOfType<platform::TrailRenderer>())
    t->SetEnabled(false);
  for (platform::GameObject* f : e.FindGameObjectsWithTag("Follow Objects")) f->SetActive(false);
}

void BM_LevelFrame1080x1920(benchmark::State& state) {
  core::Log::SetEnabled(false);
  const auto variant = static_cast<Variant>(state.range(0));
  bench::LevelRun run;
  if (std::string error = run.Start(39); !error.empty()) return bench::Fail(state, error);
  const bench::Floors floors = bench::MeasureFloors(*run.app);
  // Start the dot and let trails and the map fill in.
  run.wants = true;
  for (int i = 0; i < 90; ++i) run.Frame();
  Strip(run.app->engine(), variant);
  for (int i = 0; i < 5; ++i) run.Frame();
  auto redrawn = [&] {
    MiniMapView* view = run.app->engine().services().Get<MiniMapView>();
    return view ? view->Redraws() : 0;
  };
  const int redrawsBefore = redrawn();
  if (!bench::MeasureFrames(state, floors, [&] { run.Frame(); })) return;
  if (!run.Running()) return bench::Fail(state, "the run ended while it was timed");
  const int redraws = redrawn() - redrawsBefore;
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["map_redraws_per_frame"] = double(redraws) / double(state.iterations());
  state.SetLabel(variant == kEverything  ? "everything"
                 : variant == kNoMiniMap ? "no mini-map"
                                         : "level alone");
  core::Log::SetEnabled(true);
}
// Few enough frames that the bot's run is still on (the level takes about 40 s).
BENCHMARK(BM_LevelFrame1080x1920)
    ->Arg(kEverything)
    ->Arg(kNoMiniMap)
    ->Arg(kLevelAlone)
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

LUMIVO_BENCH_MAIN()
