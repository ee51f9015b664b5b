// One frame of the level scene drawn headless at phone resolution, run by the autoplay bot:
// everything (HUD, mini-map camera and display, trails, followers), everything but the
// mini-map, and the level alone. The mini-map's share is the first minus the second.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "core/log.h"
#include "levelplay/game_sheduler.h"
#include "levels/game_services.h"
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

struct LevelRun {
  std::unique_ptr<lumivo::App> app;
  lumivo::AutoplayBot bot{Zones::ZonesType::Green, scenes::GameplayConfig::Get()};
  bool wants = false;

  std::string Start(int level) {
    lumivo::AppOptions opts;
    opts.headless = true;
    opts.width = 1080;
    opts.height = 1920;
    opts.audio = false;
    auto made = lumivo::App::Create(opts);
    if (!made) return made.error();
    app = std::move(made.value());
    platform::Engine& e = app->engine();
    GameServices::Get().prefs = &app->prefs();
    PellmarLevel* catalog = PellmarLevel::instance.get();
    if (!catalog)
      catalog = LevelCatalogLoader::CreateCatalog(
          e, LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder()));
    if (!catalog || catalog->GetLevelCount() <= level) return "the level catalog is missing";
    GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
    GameSheduler::CurrentLevel = level;
    GameSheduler::CurrentLevelParams = catalog->GetLevelParams(level);
    scenes::RegisterGameScene(e);
    e.LoadScene("Game");
    return {};
  }
  void Frame() {
    if (wants)
      app->backend().InjectEvent(
          {platform::InputEvent::Type::PointerDown, 0, glm::vec2(540, 1400), 0});
    app->Step();
    wants = bot.WantsPress(app->engine().time().deltaTime);
  }
  ~LevelRun() {
    if (app) app->engine().UnloadAll();
    GameServices::Get().prefs = nullptr;
  }
};

void Strip(platform::Engine& e, Variant v) {
  if (getenv("NOFRAME")) e.Find("MiniMapFrame")->SetActive(false);
  if (getenv("NOEDGE")) e.Find("Edge")->SetActive(false);
  if (getenv("NOCORNERS")) for (int i = 0; i < 4; ++i) e.Find("Corner")->SetActive(false);
  if (getenv("NORECTS")) { e.Find("Middle")->SetActive(false); e.Find("Top")->SetActive(false); e.Find("Bottom")->SetActive(false); }
  if (getenv("NODISPLAY")) e.Find("MiniMapDisplay")->SetActive(false);
  if (v == kEverything) return;
  if (MiniMapView* view = MiniMapView::instance.get()) view->gameObject()->SetActive(false);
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
  LevelRun run;
  if (std::string error = run.Start(39); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Start the dot and let trails and the map fill in.
  run.wants = true;
  for (int i = 0; i < 90; ++i) run.Frame();
  Strip(run.app->engine(), variant);
  for (int i = 0; i < 5; ++i) run.Frame();
  const int redrawsBefore = MiniMapView::instance ? MiniMapView::instance->Redraws() : 0;
  for (auto _ : state) run.Frame();
  const int redraws =
      (MiniMapView::instance ? MiniMapView::instance->Redraws() : 0) - redrawsBefore;
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["map_redraws_per_frame"] = double(redraws) / double(state.iterations());
  state.counters["running"] = GameSheduler::instance && !GameSheduler::instance->isLose ? 1 : 0;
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

BENCHMARK_MAIN();
