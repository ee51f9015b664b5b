#pragma once
// A main level running headless at 1080x1920 with the autoplay bot pressing in the green zone:
// the set-up the level-frame benchmarks share.
#include <memory>
#include <string>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "levelplay/game_sheduler.h"
#include "levels/game_services.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay_config.h"

namespace bench {

struct LevelRun {
  std::unique_ptr<lumivo::App> app;
  lumivo::AutoplayBot bot{Zones::ZonesType::Green, scenes::GameplayConfig::Get()};
  bool wants = false;
  glm::vec2 pressAt{540, 1400};  // screen pixels of the bot's presses

  // Main level `level` (0-based) in the "Game" scene; an error text, or empty.
  std::string Start(int level, int width = 1080, int height = 1920) {
    lumivo::AppOptions opts = lumivo::AppOptions::Headless(width, height);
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
    if (wants) app->backend().InjectEvent({platform::InputEvent::Type::PointerDown, 0, pressAt, 0});
    app->Step();
    wants = bot.WantsPress(app->engine().time().deltaTime);
  }
  ~LevelRun() {
    if (app) app->engine().UnloadAll();
    GameServices::Get().prefs = nullptr;
  }
};

}  // namespace bench
