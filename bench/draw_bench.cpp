// Drawing cost against honest floors (floor_frame.h: the unblended SDL clear + copy + present
// on the same headless renderer and size, and a memcpy of the frame), all measured in one
// process: the level frame (autoplay bot, everything on screen) at 1080x1920 and 540x960, the
// level frame at 36, 500 and 2,000 anchors (it must not grow with the level: what is off
// screen is culled before it is transformed), and the menu frame at rest (40 and 10,000
// levels at 1080x1920, 40 at 1080x2340). Run it with LUMIVO_SIMD=avx2, sse2 or portable for
// the narrower kernel sets; the ratios are each to its own process's floors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/game_boot.h"
#include "core/log.h"
#include "floor_frame.h"
#include "level_run.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "menu/load_scene_override.h"
#include "platform/blend_kernels.h"

namespace {

void Label(benchmark::State& state, const std::string& what) {
  state.SetLabel(what + " (" + platform::blend::Drawing().name + " kernels)");
}

// Level 40 (the longest of the first ones) with the bot pressing in the green zone.
void BM_LevelFrame(benchmark::State& state) {
  core::Log::SetEnabled(false);
  bench::LevelRun run;
  const int w = int(state.range(0)), h = int(state.range(1));
  if (std::string error = run.Start(39, w, h); !error.empty()) return bench::Fail(state, error);
  run.pressAt = glm::vec2(float(w) * 0.5f, float(h) * 0.73f);
  const bench::Floors floors = bench::MeasureFloors(*run.app);
  run.wants = true;
  for (int i = 0; i < 90; ++i) run.Frame();  // the dot runs, trails and the map fill in
  if (!bench::MeasureFrames(state, floors, [&] { run.Frame(); })) return;
  if (!run.Running()) return bench::Fail(state, "the run ended while it was timed");
  Label(state, "level 40");
  core::Log::SetEnabled(true);
}
BENCHMARK(BM_LevelFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A generated ring of `anchors` anchors about one unit apart: the screen shows a few dozen of
// them whatever the length, so the frame should cost the same at 36 as at 2,000.
void BM_LevelFrameAnchors(benchmark::State& state) {
  core::Log::SetEnabled(false);
  const int anchors = int(state.range(0));
  bench::LevelRun run;
  if (std::string error = run.Start(bench::RingLevel(anchors)); !error.empty())
    return bench::Fail(state, error);
  const bench::Floors floors = bench::MeasureFloors(*run.app);
  run.wants = true;
  for (int i = 0; i < 90; ++i) run.Frame();
  if (!run.Running()) return bench::Fail(state, "the generated level did not start");
  if (!bench::MeasureFrames(state, floors, [&] { run.Frame(); })) return;
  if (!run.Running()) return bench::Fail(state, "the run ended while it was timed");
  state.counters["anchors"] = anchors;
  Label(state, std::to_string(anchors) + " anchors");
  core::Log::SetEnabled(true);
}
BENCHMARK(BM_LevelFrameAnchors)
    ->Arg(36)
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The menu at rest with `levels` main levels (the authored ones repeated), 1080 pixels wide and
// `height` tall.
void BM_MenuFrame(benchmark::State& state) {
  core::Log::SetEnabled(false);
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(1080, int(state.range(1)));
  auto made = lumivo::App::Create(opts);
  if (!made) return bench::Fail(state, made.error());
  lumivo::App& app = **made;
  const bench::Floors floors = bench::MeasureFloors(app);
  platform::Engine& e = app.engine();
  MainLevelFiles files = LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder());
  if (files.Levels.empty()) return bench::Fail(state, "no level files");
  const std::size_t authored = files.Levels.size();
  const std::size_t wanted = std::size_t(state.range(0));
  files.Levels.resize(std::min(wanted, authored));
  while (files.Levels.size() < wanted) {
    LevelParams copy = files.Levels[files.Levels.size() % authored];
    copy.Name += " " + std::to_string(files.Levels.size());
    files.Levels.push_back(copy);
  }
  files.Order.clear();
  files.OrderEnabled = false;
  if (PellmarLevel::instance) e.DestroyImmediate(PellmarLevel::instance->gameObject());
  LevelCatalogLoader::CreateCatalog(e, std::move(files));
  // A returning player: consent given and the guided first level done, so the menu itself shows.
  app.prefs().SetInt("PrivacyAgree_SaveKey", 1);
  app.prefs().SetInt("Tutorial", 1);
  app.prefs().SetInt("TutorialLevelComplite", 1);
  lumivo::BootGame(app);
  lumivo::StartMenu(app);
  // Through the splash (its wait is on the virtual clock) to the menu, then the scroll settles.
  for (int i = 0; i < 1200 && !(e.activeScene() && e.activeScene()->name() == "Menu"); ++i)
    app.Step();
  if (!e.activeScene() || e.activeScene()->name() != "Menu")
    return bench::Fail(state, "the menu never showed");
  // The scroll settles and the current tile's glow starts breathing (after 5 s at rest).
  for (int i = 0; i < 420; ++i) app.Step();
  if (bench::MeasureFrames(state, floors, [&] { app.Step(); }))
    Label(state, std::to_string(wanted) + " levels at rest");
  e.UnloadAll();
  lumivo::ShutdownGame(app);
  core::Log::SetEnabled(true);
}
BENCHMARK(BM_MenuFrame)
    ->Args({40, 1920})
    ->Args({10000, 1920})
    ->Args({40, 2340})
    ->Iterations(120)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

LUMIVO_BENCH_MAIN()
