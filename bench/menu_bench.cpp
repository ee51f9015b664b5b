// The menu headless at phone resolution with generated catalogs of 40, 1,000 and 10,000 main
// levels (the real levels repeated, every third one completed, star locks on): one frame while
// the list scrolls slowly through its middle. Tiles off screen are switched off and their
// pictures not loaded, so the frame should cost what a screenful does; beside it the floor frame
// (clear, one full-screen copy, present on the same renderer and size) and the ratio to it
// ("x_floor"), measured in the same run. Also: the memory the
// 1,000-tile menu adds, and the Menu -> Game and Game -> Menu switches; and the shipped menu at
// rest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/game_boot.h"
#include "core/log.h"
#include "floor_frame.h"
#include "levels/game_services.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "menu/load_scene_override.h"
#include "menu/main_chapters_control.h"
#include "menu/menu_pictures.h"
#include "platform/graphics.h"
#include "platform/prefs.h"
#include "platform/ui/scroll_rect.h"
#include "scenes/menu_scene.h"

namespace {

// Resident and peak memory of the process, kB (Linux).
long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  return 0;
}

using bench::FloorSeconds;

struct MenuRun {
  std::unique_ptr<lumivo::App> app;

  std::string Start(int levels) {
    core::Log::SetEnabled(false);
    lumivo::AppOptions opts = lumivo::AppOptions::Headless(1080, 1920);
    auto made = lumivo::App::Create(opts);
    if (!made) return made.error();
    app = std::move(made.value());
    platform::Engine& e = app->engine();
    GameServices::Get().prefs = &app->prefs();
    MainLevelFiles real = LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder());
    if (real.Levels.empty()) return "no level files";
    MainLevelFiles files;
    for (int i = 0; i < levels; ++i) {
      LevelParams p = real.Levels[static_cast<std::size_t>(i) % real.Levels.size()];
      p.Name = "Generated " + std::to_string(i);
      files.Levels.push_back(p);
      if (i % 3 != 2 && i < levels / 2)
        app->prefs().SetInt("PellmarLevel.Progress." + std::to_string(i), 1 + i % 3);
    }
    LevelCatalogLoader::CreateCatalog(e, std::move(files));
    // A returning player: consent given and the first-start flow behind them, so the list
    // itself is what scrolls (not the privacy window over it).
    app->prefs().SetInt("PrivacyAgree_SaveKey", 1);
    app->prefs().SetInt("Tutorial", 1);
    app->prefs().SetInt("TutorialLevelComplite", 1);
    app->prefs().SetInt("MenuTutorial.Shown", 1);
    lumivo::BootGame(*app);
    e.LoadScene("Menu");
    for (int i = 0; i < 5; ++i) app->Step();
    return {};
  }
  platform::ui::ScrollRect* List() {
    MainChaptersControl* c = MainChaptersControl::instance.get();
    return c ? c->GetCurrentScrollGroup() : nullptr;
  }
  ~MenuRun() {
    app.reset();
    lumivo::ShutdownGame();
  }
};

void BM_MenuFrame(benchmark::State& state) {
  MenuRun run;
  if (auto err = run.Start(static_cast<int>(state.range(0))); !err.empty()) {
    state.SkipWithError(err.c_str());
    return;
  }
  platform::ui::ScrollRect* list = run.List();
  if (!list) {
    state.SkipWithError("no level list");
    return;
  }
  if (MainChaptersControl* c = MainChaptersControl::instance.get()) c->SkipMovement();
  // About three screens of scrolling, the same distance whatever the list's length.
  const float height = list->content ? list->content->rect().height : 1;
  const float step = 3.0f * 1920.0f / height / 600.0f;
  float pos = 0.5f;
  list->SetVerticalNormalizedPosition(pos);
  for (int i = 0; i < 10; ++i) run.app->Step();  // warm the text and picture caches
  const double floor = FloorSeconds(*run.app);
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    pos += step;
    if (pos > 0.5f + 600 * step) pos = 0.5f;
    list->SetVerticalNormalizedPosition(pos);
    run.app->Step();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double each = total / double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["x_floor"] = each / floor;
  if (MenuPictures* p = MenuPictures::instance.get()) state.counters["pictures"] = p->LoadedCount();
}
BENCHMARK(BM_MenuFrame)
    ->Arg(40)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The shipped menu at rest: the real main levels and packs, a returning player who has won the
// first half of them (so the view rests mid-list at the level to play next), nothing moving but
// what the menu animates by itself. Run with LUMIVO_ASSETS pointing at another build's assets to
// compare two catalogs in one binary.
void BM_MenuShippedAtRest(benchmark::State& state) {
  core::Log::SetEnabled(false);
  auto made = lumivo::App::Create(lumivo::AppOptions::Headless(1080, 1920));
  if (!made) {
    state.SkipWithError(made.error().c_str());
    return;
  }
  std::unique_ptr<lumivo::App> app = std::move(made.value());
  platform::Engine& e = app->engine();
  GameServices::Get().prefs = &app->prefs();
  MainLevelFiles real = LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder());
  const int count = static_cast<int>(real.Levels.size());
  if (count == 0) {
    state.SkipWithError("no level files");
    return;
  }
  for (int i = 0; i < count / 2; ++i)
    app->prefs().SetInt("PellmarLevel.Progress." + std::to_string(i), 1 + i % 3);
  LevelCatalogLoader::CreateCatalog(e, std::move(real));
  app->prefs().SetInt("PrivacyAgree_SaveKey", 1);
  app->prefs().SetInt("Tutorial", 1);
  app->prefs().SetInt("TutorialLevelComplite", 1);
  app->prefs().SetInt("MenuTutorial.Shown", 1);
  lumivo::BootGame(*app);
  e.LoadScene("Menu");
  if (MainChaptersControl* c = MainChaptersControl::instance.get()) c->SkipMovement();
  for (int i = 0; i < 240; ++i) app->Step();  // the scroll to the current level settles
  const double floor = FloorSeconds(*app);
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    app->Step();
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(times.begin(), times.end());
  const double median = times.empty() ? 0 : times[times.size() / 2];
  if (!(median > 0) || !(floor > 0)) {
    state.SkipWithError("no frame was measured");
    return;
  }
  state.counters["median_ms"] = median * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["x_floor"] = median / floor;
  state.counters["levels"] = count;
  app.reset();
  lumivo::ShutdownGame();
}
BENCHMARK(BM_MenuShippedAtRest)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a menu of N tiles adds to the process (resident memory after it is built and drawn);
// run alone (--benchmark_filter=MenuMemory/1000) for the peak of that menu only.
void BM_MenuMemory(benchmark::State& state) {
  const long before = StatusKb("VmRSS");
  long after = before, peak = 0;
  for (auto _ : state) {
    MenuRun run;
    if (auto err = run.Start(static_cast<int>(state.range(0))); !err.empty()) {
      state.SkipWithError(err.c_str());
      return;
    }
    for (int i = 0; i < 30; ++i) run.app->Step();
    after = StatusKb("VmRSS");
    peak = StatusKb("VmHWM");
  }
  state.counters["rss_added_MB"] = double(after - before) / 1024.0;
  state.counters["peak_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_MenuMemory)
    ->Arg(40)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One switch and the first frame of the new scene (the menu's frame alone is BM_MenuFrame/40).
void BM_SceneSwitch(benchmark::State& state) {
  const bool toGame = state.range(0) == 0;
  MenuRun run;
  if (auto err = run.Start(40); !err.empty()) {
    state.SkipWithError(err.c_str());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    scenes::StartMainLevel(0);  // from the menu: the level scene loads at the frame's end
    run.app->Step();
    if (toGame) {
      LoadSceneOverride::LoadScene("Menu", false);
      run.app->Step();
    }
    state.ResumeTiming();
    if (toGame)
      scenes::StartMainLevel(0);
    else
      LoadSceneOverride::LoadScene("Menu", false);
    run.app->Step();  // the new scene's first frame (a load outside a frame happens at once)
  }
}
BENCHMARK(BM_SceneSwitch)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("menu_to_game0_game_to_menu1")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
