#pragma once
// Runs the real "Game" scene headless on a level given as anchors, with presses on demand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ads/reward_ads.h"
#include "ads/secondary_video_ads.h"
#include "app/autoplay_bot.h"
#include "core/trace.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_input_manager.h"
#include "levelplay/player_movement.h"
#include "levelplay/progress_control.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_curve_template.h"
#include "levels/purchase_level_keeper.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay_config.h"
#include "services/send_with_firebase.h"
#include "tutorial/begin_tutorial_window.h"
#include "ui/window_end.h"
#include "ui/window_lose.h"

// Twelve anchors on a circle of radius 5: legs long enough for a run at twice the speed.
inline std::vector<glm::vec2> Dodecagon() {
  std::vector<glm::vec2> a;
  for (int i = 0; i < 12; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / 12.0f;
    a.emplace_back(5.0f * std::cos(t), 5.0f * std::sin(t));
  }
  return a;
}

struct GameSceneFixture : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  std::vector<std::string> events;  // the event stream, one JSON object per line
  bool pressNext = false;
  // Rewarded videos are granted at once (the second network's test mode) unless a test plays
  // them through the local network.
  bool instantVideos = true;

  GameSceneFixture() {
    engine.AddSystem<platform::Physics2D>(engine);
    engine.AddSystem<platform::RenderSystem>(nullptr, nullptr);
    engine.services().Set<platform::PreferenceStore>(&prefs);
    BeginTutorialWindow::IsTutorial = false;
    GameSheduler::enterLevelCounter = 0;
    core::Trace::SetSink([this](std::string_view l) { events.emplace_back(l); });
    core::Trace::SetClock([this] { return engine.time().time; });
    scenes::RegisterGameScene(engine);
  }
  ~GameSceneFixture() override {
    engine.UnloadAll();
    core::Trace::SetSink(nullptr);
    core::Trace::SetClock(nullptr);
    engine.services().Set<platform::PreferenceStore>(nullptr);
  }

  // A square of side 4 from the origin; the dot starts on anchor 0 and runs to 1, 2, 3.
  static std::vector<glm::vec2> Square() { return {{0, 0}, {4, 0}, {4, 4}, {0, 4}}; }

  void Load(std::vector<glm::vec2> anchors, int levelIndex = 2, int start = 0,
            Line::Dir dir = Line::Dir::Counterclockwise,
            GameSheduler::GameMode mode = GameSheduler::GameMode::Arcade) {
    LevelParams p;
    p.Name = "Test";
    p.Curve = LevelCurveTemplate::Make("Test", std::move(anchors));
    p.Point = start;
    p.Direction = dir;
    p.Scale = glm::vec3(1);
    GameSheduler::CurrentLevelParams = p;
    GameSheduler::CurrentLevel = levelIndex;
    GameSheduler::CurrentGameMode = mode;
    // An extra level is one of a pack: its stars go through the pack store.
    if (mode == GameSheduler::GameMode::Extra && !PurchaseLevelKeeper::instance) {
      PurchaseLevel pack;
      pack.BlockName = "Pack";
      pack.Levels.push_back(p);
      LevelCatalogLoader::CreateKeeper(engine, {pack});
    }
    engine.LoadScene("Game");
    if (SecondaryVideoAds* ads = SecondaryVideoAds::instance.get()) ads->TestAds = instantVideos;
  }

  GameSheduler& G() { return *GameSheduler::instance; }
  PlayerMovement& Dot() { return *PlayerMovement::instance; }

  void Frame() {
    std::vector<platform::PointerEvent> e;
    if (pressNext) e.push_back({platform::PointerEvent::Type::Down, 0, glm::vec2(1, 1)});
    pressNext = false;
    engine.input().BeginFrame(std::move(e), false);
    engine.Frame(1.0 / 60);
  }
  void Press() {
    pressNext = true;
    Frame();
  }
  // Frames until `done` holds; false after `seconds` of frames without it.
  bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
  }
  // Presses once the dot is deepest in `zone` of the checkpoint ahead.
  bool TapIn(Zones::ZonesType zone) {
    lumivo::AutoplayBot bot(zone, scenes::GameplayConfig::Get());
    if (!RunUntil(
            [&] { return Dot().enabled() && Dot().TapCounter == 0 && bot.WantsPress(1.0 / 60); }))
      return false;
    Press();
    return true;
  }
  bool LoseWindowOpen() { return G().LoseWindow->gameObject()->activeSelf(); }
  bool WinWindowOpen() { return G().WinWindow->gameObject()->activeSelf(); }
  std::vector<std::string> Analytics() {
    auto* s = engine.FindObjectOfType<SendWithFirebase>();
    return s ? s->Sent() : std::vector<std::string>{};
  }
  int Count(const std::string& needle) const {
    int n = 0;
    for (auto& e : events)
      if (e.find(needle) != std::string::npos) ++n;
    return n;
  }
};
