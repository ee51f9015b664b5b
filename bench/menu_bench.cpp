// The menu headless at phone resolution with generated catalogs of 40, 1,000 and 10,000 main
// levels (the real levels repeated, every third one completed, star locks on): one frame while
// the list scrolls slowly through its middle, and every frame of a player's drags by touch
// ("max_ms" the slowest: a picture decoded on the frame thread shows there). Tiles off screen
// are switched off and their pictures not loaded, so the frame should cost what a screenful
// does; beside it the floors (floor_frame.h) measured in the same run. Also: the memory the
// menu adds and its peak, the Menu -> Game and Game -> Menu switches, and the shipped menu at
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
#include "level_run.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "menu/load_scene_override.h"
#include "menu/main_chapters_control.h"
#include "menu/menu_pictures.h"
#include "platform/backend.h"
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

struct MenuRun {
  std::unique_ptr<lumivo::App> app;

  std::string Start(int levels) {
    core::Log::SetEnabled(false);
    lumivo::AppOptions opts = lumivo::AppOptions::Headless(1080, 1920);
    auto made = lumivo::App::Create(opts);
    if (!made) return made.error();
    app = std::move(made.value());
    platform::Engine& e = app->engine();
    e.services().Set<platform::PreferenceStore>(&app->prefs());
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
    lumivo::ShutdownGame(*app);
    app.reset();
  }
};

void BM_MenuFrame(benchmark::State& state) {
  MenuRun run;
  if (auto err = run.Start(static_cast<int>(state.range(0))); !err.empty())
    return bench::Fail(state, err);
  platform::ui::ScrollRect* list = run.List();
  if (!list) return bench::Fail(state, "no level list");
  if (MainChaptersControl* c = MainChaptersControl::instance.get()) c->SkipMovement();
  // About three screens of scrolling, the same distance whatever the list's length.
  const float height = list->content ? list->content->rect().height : 1;
  const float step = 3.0f * 1920.0f / height / 600.0f;
  float pos = 0.5f;
  list->SetVerticalNormalizedPosition(pos);
  for (int i = 0; i < 10; ++i) run.app->Step();  // warm the text and picture caches
  const bench::Floors floors = bench::MeasureFloors(*run.app);
  if (!bench::MeasureFrames(state, floors, [&] {
        pos += step;
        if (pos > 0.5f + 600 * step) pos = 0.5f;
        list->SetVerticalNormalizedPosition(pos);
        run.app->Step();
      }))
    return;
  if (MenuPictures* p = run.app->engine().services().Get<MenuPictures>())
    state.counters["pictures"] = p->LoadedCount();
}
BENCHMARK(BM_MenuFrame)
    ->Arg(40)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A player's drags by touch on a menu just opened: a quarter-second drag up the screen, a
// moment of inertia, the next drag, so the list keeps bringing tiles it has not drawn yet.
// Every frame is timed; "max_ms" is the slowest (60 frames a second leave 16.7 ms).
void BM_MenuDrag(benchmark::State& state) {
  // As the game's window does it: pictures decoded on a worker, shown when ready.
  MenuPictures::SetDecodeOffThread(state.range(1) != 0);
  MenuRun run;
  if (auto err = run.Start(static_cast<int>(state.range(0))); !err.empty())
    return bench::Fail(state, err);
  if (!run.List()) return bench::Fail(state, "no level list");
  if (MainChaptersControl* c = MainChaptersControl::instance.get()) c->SkipMovement();
  const bench::Floors floors = bench::MeasureFloors(*run.app);
  const float before = run.List()->content ? run.List()->content->anchoredPosition.y : 0;
  int frame = 0;
  // 24 frames a drag: down, 15 moves, up, then 8 frames of inertia. Upwards then, at the
  // list's end, back down.
  constexpr int kDrag = 24;
  float direction = -1;
  if (!bench::MeasureFrames(state, floors, [&] {
        const int k = frame % kDrag;
        const glm::vec2 from(540, direction < 0 ? 1500 : 420);
        const glm::vec2 to(540, direction < 0 ? 420 : 1500);
        auto& backend = run.app->backend();
        using T = platform::InputEvent::Type;
        if (k == 0) backend.InjectEvent({T::PointerDown, 1, from, 0});
        if (k > 0 && k <= 15)
          backend.InjectEvent({T::PointerMove, 1, from + (to - from) * (float(k) / 15.0f), 0});
        if (k == 16) backend.InjectEvent({T::PointerUp, 1, to, 0});
        run.app->Step();
        ++frame;
        if (platform::ui::ScrollRect* list = run.List(); list && k == kDrag - 1) {
          const float v = list->verticalNormalizedPosition();
          if (v <= 0.02f) direction = -direction;
          if (v >= 0.98f) direction = -direction;
        }
      }))
    return;
  MenuPictures::SetDecodeOffThread(false);
  const float after = run.List()->content ? run.List()->content->anchoredPosition.y : 0;
  if (after == before) return bench::Fail(state, "the drags did not move the list");
  if (MenuPictures* p = run.app->engine().services().Get<MenuPictures>())
    state.counters["pictures"] = p->LoadedCount();
  state.SetLabel(state.range(1) ? "pictures decoded on a worker" : "pictures decoded in the frame");
}
BENCHMARK(BM_MenuDrag)
    ->Args({40, 1})
    ->Args({10000, 1})
    ->Args({40, 0})
    ->Iterations(480)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The shipped menu at rest: the real main levels and packs, a returning player who has won the
// first half of them (so the view rests mid-list at the level to play next), nothing moving but
// what the menu animates by itself. Run with LUMIVO_ASSETS pointing at another build's assets to
// compare two catalogs in one binary.
void BM_MenuShippedAtRest(benchmark::State& state) {
  core::Log::SetEnabled(false);
  auto made = lumivo::App::Create(lumivo::AppOptions::Headless(1080, 1920));
  if (!made) return bench::Fail(state, made.error());
  std::unique_ptr<lumivo::App> app = std::move(made.value());
  platform::Engine& e = app->engine();
  e.services().Set<platform::PreferenceStore>(&app->prefs());
  MainLevelFiles real = LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder());
  const int count = static_cast<int>(real.Levels.size());
  if (count == 0) return bench::Fail(state, "no level files");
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
  const bench::Floors floors = bench::MeasureFloors(*app);
  if (bench::MeasureFrames(state, floors, [&] { app->Step(); })) state.counters["levels"] = count;
  lumivo::ShutdownGame(*app);
  app.reset();
}
BENCHMARK(BM_MenuShippedAtRest)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a menu of N tiles adds to the process (resident memory after it is built and scrolled
// from one end to the other, as a player looks through it) and the process's peak, with the
// caches' bytes: the sprite stamps (and their budget, sized from the screen), the tile
// pictures, the textures' own pixel copies. Run alone (--benchmark_filter=MenuMemory/1000) for
// the peak of that menu only.
void BM_MenuMemory(benchmark::State& state) {
  const long before = StatusKb("VmRSS");
  long after = before, peak = 0;
  for (auto _ : state) {
    MenuRun run;
    if (auto err = run.Start(static_cast<int>(state.range(0))); !err.empty())
      return bench::Fail(state, err);
    platform::ui::ScrollRect* list = run.List();
    if (!list) return bench::Fail(state, "no level list");
    if (MainChaptersControl* c = MainChaptersControl::instance.get()) c->SkipMovement();
    for (int i = 0; i <= 300; ++i) {
      list->SetVerticalNormalizedPosition(float(i) / 300.0f);
      run.app->Step();
    }
    after = StatusKb("VmRSS");
    peak = StatusKb("VmHWM");
    const platform::Graphics& g = run.app->backend().graphics();
    state.counters["stamps_MB"] = double(g.stamps().Bytes()) / (1 << 20);
    state.counters["stamps_budget_MB"] = double(g.stamps().Budget()) / (1 << 20);
    state.counters["textures_MB"] = double(g.TextureBytes()) / (1 << 20);
    if (MenuPictures* p = run.app->engine().services().Get<MenuPictures>())
      state.counters["pictures_MB"] = double(p->Bytes()) / (1 << 20);
  }
  if (peak <= 0) return bench::Fail(state, "no memory figures (/proc/self/status)");
  state.counters["rss_added_MB"] = double(after - before) / 1024.0;
  state.counters["peak_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_MenuMemory)
    ->Arg(40)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A level's peak: level 40 played for ten seconds at 1080x1920, run alone
// (--benchmark_filter=LevelMemory) for the level's peak only.
void BM_LevelMemory(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) {
    bench::LevelRun run;
    if (std::string error = run.Start(39); !error.empty()) return bench::Fail(state, error);
    run.wants = true;
    for (int i = 0; i < 600; ++i) run.Frame();
    if (!run.Running()) return bench::Fail(state, "the run ended before its ten seconds");
    peak = StatusKb("VmHWM");
    const platform::Graphics& g = run.app->backend().graphics();
    state.counters["stamps_MB"] = double(g.stamps().Bytes()) / (1 << 20);
    state.counters["stamps_budget_MB"] = double(g.stamps().Budget()) / (1 << 20);
    state.counters["textures_MB"] = double(g.TextureBytes()) / (1 << 20);
  }
  if (peak <= 0) return bench::Fail(state, "no memory figures (/proc/self/status)");
  state.counters["peak_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_LevelMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One switch and the first frame of the new scene (the menu's frame alone is BM_MenuFrame/40).
void BM_SceneSwitch(benchmark::State& state) {
  const bool toGame = state.range(0) == 0;
  MenuRun run;
  if (auto err = run.Start(40); !err.empty()) return bench::Fail(state, err);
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

LUMIVO_BENCH_MAIN()
