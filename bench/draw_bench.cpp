// Drawing cost against its floor: an empty SDL frame that clears, copies one full-screen
// texture and presents, on the same headless renderer and size. The level frame
// (autoplay bot, everything on screen) and the menu frame at rest (40 and 10,000 levels at
// 1080x1920, 40 at 1080x2340) report their time and their ratio to the floor measured in the
// same process ("x_floor").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "app/game_boot.h"
#include "core/log.h"
#include "floor_frame.h"
#include "levelplay/game_sheduler.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "menu/load_scene_override.h"
#include "platform/graphics.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay_config.h"

namespace {

std::unique_ptr<lumivo::App> MakeApp(int w, int h) {
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(w, h);
  auto made = lumivo::App::Create(opts);
  return made ? std::move(made.value()) : nullptr;
}

using bench::FloorSeconds;

// Runs the timed loop and reports the frame time against the floor.
template <typename Fn>
void Measure(benchmark::State& state, double floor, double opaqueFloor, Fn frame) {
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double each = total / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["x_floor"] = each / floor;
  state.counters["opaque_floor_ms"] = opaqueFloor * 1e3;
}

void BM_FloorFrame(benchmark::State& state) {
  const platform::BlendMode blend =
      state.range(2) ? platform::BlendMode::Alpha : platform::BlendMode::None;
  auto app = MakeApp(int(state.range(0)), int(state.range(1)));
  if (!app) return state.SkipWithError("no app");
  platform::Graphics& g = app->backend().graphics();
  const glm::ivec2 size = g.OutputSize();
  std::vector<uint8_t> px(std::size_t(size.x) * std::size_t(size.y) * 4, 200);
  for (std::size_t i = 3; i < px.size(); i += 4)
    px[i] = 255;  // an opaque picture, as in FloorSeconds
  const platform::TextureId tex = g.CreateTexture(size.x, size.y, px.data());
  for (auto _ : state) {
    g.Clear(platform::Color{0, 0, 0, 1});
    g.Copy(tex, platform::RectI{0, 0, size.x, size.y}, blend);
    app->backend().Present();
  }
}
BENCHMARK(BM_FloorFrame)
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Level 40 (the longest of the first ones) with the bot pressing in the green zone.
void BM_LevelFrame(benchmark::State& state) {
  core::Log::SetEnabled(false);
  auto app = MakeApp(int(state.range(0)), int(state.range(1)));
  if (!app) return state.SkipWithError("no app");
  const double floor = FloorSeconds(*app);
  const double opaqueFloor = FloorSeconds(*app, true);
  platform::Engine& e = app->engine();
  e.services().Set<platform::PreferenceStore>(&app->prefs());
  PellmarLevel* catalog = PellmarLevel::instance.get();
  if (!catalog)
    catalog = LevelCatalogLoader::CreateCatalog(
        e, LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder()));
  const int level = std::min(39, catalog ? catalog->GetLevelCount() - 1 : -1);
  if (level < 0) return state.SkipWithError("the level catalog is missing");
  GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
  GameSheduler::CurrentLevel = level;
  GameSheduler::CurrentLevelParams = catalog->GetLevelParams(level);
  scenes::RegisterGameScene(e);
  e.LoadScene("Game");
  lumivo::AutoplayBot bot{Zones::ZonesType::Green, scenes::GameplayConfig::Get()};
  bool wants = true;
  const glm::vec2 tap(float(state.range(0)) * 0.5f, float(state.range(1)) * 0.73f);
  auto frame = [&] {
    if (wants) app->backend().InjectEvent({platform::InputEvent::Type::PointerDown, 0, tap, 0});
    app->Step();
    wants = bot.WantsPress(app->engine().time().deltaTime);
  };
  for (int i = 0; i < 90; ++i) frame();  // the dot runs, trails and the map fill in
  Measure(state, floor, opaqueFloor, frame);
  state.counters["running"] = GameSheduler::instance && !GameSheduler::instance->isLose ? 1 : 0;
  e.UnloadAll();
  e.services().Clear();
  core::Log::SetEnabled(true);
}
BENCHMARK(BM_LevelFrame)
    ->Args({1080, 1920})
    ->Args({540, 960})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The menu at rest with `levels` main levels (the authored ones repeated), 1080 pixels wide and
// `height` tall.
void BM_MenuFrame(benchmark::State& state) {
  core::Log::SetEnabled(false);
  auto app = MakeApp(1080, int(state.range(1)));
  if (!app) return state.SkipWithError("no app");
  const double floor = FloorSeconds(*app);
  const double opaqueFloor = FloorSeconds(*app, true);
  platform::Engine& e = app->engine();
  MainLevelFiles files = LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder());
  if (files.Levels.empty()) return state.SkipWithError("no level files");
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
  app->prefs().SetInt("PrivacyAgree_SaveKey", 1);
  app->prefs().SetInt("Tutorial", 1);
  app->prefs().SetInt("TutorialLevelComplite", 1);
  lumivo::BootGame(*app);
  lumivo::StartMenu(*app);
  // Through the splash (its wait is on the virtual clock) to the menu, then the scroll settles.
  for (int i = 0; i < 1200 && !(e.activeScene() && e.activeScene()->name() == "Menu"); ++i)
    app->Step();
  if (!e.activeScene() || e.activeScene()->name() != "Menu") return state.SkipWithError("no menu");
  // The scroll settles and the current tile's glow starts breathing (after 5 s at rest).
  for (int i = 0; i < 420; ++i) app->Step();
  Measure(state, floor, opaqueFloor, [&] { app->Step(); });
  e.UnloadAll();
  lumivo::ShutdownGame(*app);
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

BENCHMARK_MAIN();
