#pragma once
// A level running headless at 1080x1920 with the autoplay bot pressing in the green zone:
// the set-up the level-frame benchmarks share. Main levels by number, or a generated ring of
// any number of anchors (no level file, so no file's size limit).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_curve_template.h"
#include "levels/pellmar_level.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay_config.h"

namespace bench {

// A wavy ring of n anchors about one unit apart; every anchor turns the dot.
inline std::vector<glm::vec2> Ring(int n) {
  const float radius = static_cast<float>(n) / 6.2831853f;
  std::vector<glm::vec2> out;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    const float r = radius + ((i % 2) ? 0.25f : -0.25f);
    out.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return out;
}

// The ring as a level the scene builds (an extra level: its pictures are not needed).
inline LevelParams RingLevel(int n) {
  LevelParams p;
  p.Name = "Ring " + std::to_string(n);
  p.Curve = LevelCurveTemplate::Make(p.Name, Ring(n));
  p.Direction = Line::Dir::Counterclockwise;
  p.Scale = glm::vec3(1);
  p.StartColor = platform::Color{1, 1, 1, 1};
  p.EndColor = platform::Color{0, 0, 0, 1};
  return p;
}

struct LevelRun {
  std::unique_ptr<lumivo::App> app;
  lumivo::AutoplayBot bot{Zones::ZonesType::Green, scenes::GameplayConfig::Get()};
  bool wants = false;
  glm::vec2 pressAt{540, 1400};  // screen pixels of the bot's presses

  // An error text, or empty.
  std::string Open(int width = 1080, int height = 1920) {
    lumivo::AppOptions opts = lumivo::AppOptions::Headless(width, height);
    auto made = lumivo::App::Create(opts);
    if (!made) return made.error();
    app = std::move(made.value());
    app->engine().services().Set<platform::PreferenceStore>(&app->prefs());
    return {};
  }
  // Main level `level` (0-based) in the "Game" scene.
  std::string Start(int level, int width = 1080, int height = 1920) {
    if (std::string error = Open(width, height); !error.empty()) return error;
    platform::Engine& e = app->engine();
    PellmarLevel* catalog = PellmarLevel::instance.get();
    if (!catalog)
      catalog = LevelCatalogLoader::CreateCatalog(
          e, LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder()));
    if (!catalog || catalog->GetLevelCount() <= level) return "the level catalog is missing";
    GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
    GameSheduler::CurrentLevel = level;
    GameSheduler::CurrentLevelParams = catalog->GetLevelParams(level);
    Load();
    return {};
  }
  // A level made in code, as an extra level.
  std::string Start(const LevelParams& params) {
    if (std::string error = Open(); !error.empty()) return error;
    GameSheduler::CurrentGameMode = GameSheduler::GameMode::Extra;
    GameSheduler::CurrentLevel = 0;
    GameSheduler::CurrentLevelParams = params;
    Load();
    return {};
  }
  void Frame() {
    if (wants) app->backend().InjectEvent({platform::InputEvent::Type::PointerDown, 0, pressAt, 0});
    app->Step();
    wants = bot.WantsPress(app->engine().time().deltaTime);
  }
  // The dot is on its way: neither lost nor won, still moving.
  static bool Running() {
    GameSheduler* g = GameSheduler::instance.get();
    PlayerMovement* dot = PlayerMovement::instance.get();
    return g && !g->isLose && !g->isWin && dot && dot->enabled();
  }
  ~LevelRun() {
    if (app) app->engine().UnloadAll();
    if (app) app->engine().services().Clear();
  }

 private:
  void Load() {
    scenes::RegisterGameScene(app->engine());
    app->engine().LoadScene("Game");
  }
};

}  // namespace bench
