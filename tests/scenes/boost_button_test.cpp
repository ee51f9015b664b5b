// The boost button on the real HUD: a press on it starts the speed run and never reaches the
// touch area behind it, where it would count as a tap (outside every zone, a lost run).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/autoplay_bot.h"
#include "core/trace.h"
#include "levelplay/boost_control.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/transform.h"
#include "platform/ui.h"
#include "scenes/game_scene.h"
#include "scenes/gameplay_config.h"

namespace {

TEST(BoostButton, APressOnItStartsTheSpeedRunAndIsNoTap) {
  lumivo::AppOptions opts = lumivo::AppOptions::Headless(540, 960);
  auto made = lumivo::App::Create(opts);
  ASSERT_TRUE(made.ok()) << made.error();
  lumivo::App& app = *made.value();
  platform::Engine& e = app.engine();
  e.services().Set<platform::PreferenceStore>(&app.prefs());
  std::vector<std::string> events;
  // The sink keeps a reference to the local events, so it has to be removed before this function
  // returns normally.
  core::Trace::SetSink([&](std::string_view l) { events.emplace_back(l); });
  PellmarLevel* catalog = PellmarLevel::instance.get();
  if (!catalog)
    catalog = LevelCatalogLoader::CreateCatalog(
        e, LevelCatalogLoader::LoadMainLevels(LevelCatalogLoader::DefaultFolder()));
  // Level 11 is used below, so the catalog must hold at least 12 levels, counted from zero.
  ASSERT_TRUE(catalog && catalog->GetLevelCount() >= 12);
  GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
  GameSheduler::CurrentLevel = 11;
  GameSheduler::CurrentLevelParams = catalog->GetLevelParams(11);
  scenes::RegisterGameScene(e);
  e.LoadScene("Game");

  // The bot presses in the middle of the screen until the boost is charged.
  lumivo::AutoplayBot bot(Zones::ZonesType::Green, scenes::GameplayConfig::Get());
  BoostControl* boost = BoostControl::instance.get();
  ASSERT_NE(boost, nullptr);
  bool wants = true;
  // At most 1800 steps: if the boost never charges, the assertion after the loop fails instead of
  // the test hanging.
  for (int f = 0; f < 60 * 30 && !boost->ButtonUsable(); ++f) {
    if (wants) {
      // Down and up are injected before the same step and form one complete tap. The decision
      // comes from the bot's answer after the previous step; wants starts as true, so the first
      // step has a tap.
      app.backend().InjectEvent({platform::InputEvent::Type::PointerDown, 0, {270, 500}, 0});
      app.backend().InjectEvent({platform::InputEvent::Type::PointerUp, 0, {270, 500}, 0});
    }
    app.Step();
    wants = bot.WantsPress(e.time().deltaTime);
  }
  ASSERT_TRUE(boost->ButtonUsable());
  for (int f = 0; f < 5; ++f) app.Step();  // off the checkpoint just scored
  ASSERT_FALSE(GameSheduler::instance->isLose);

  auto* rect = boost->BoostButton->GetComponent<platform::ui::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // The position is taken from the button's own rectangle, so the press follows the button if the
  // HUD layout changes.
  const glm::vec2 at = rect->ScreenRect().center();
  // The bot's taps are in the trace already; remembering the size limits the check to what the
  // button press adds.
  const std::size_t before = events.size();
  app.backend().InjectEvent({platform::InputEvent::Type::PointerDown, 0, at, 0});
  app.Step();
  app.backend().InjectEvent({platform::InputEvent::Type::PointerUp, 0, at, 0});
  app.Step();
  EXPECT_TRUE(BoostControl::isSpeedRunActive);
  for (std::size_t i = before; i < events.size(); ++i)
    EXPECT_EQ(events[i].find("\"type\":\"press\""), std::string::npos) << events[i];
  // Gives a stray tap thirty more steps to end the run before the final check.
  for (int f = 0; f < 30; ++f) app.Step();
  EXPECT_FALSE(GameSheduler::instance->isLose);

  // Teardown order: the sink goes first because it refers to events, then the scene is unloaded
  // while the preference store is still registered, and the service pointer is cleared last.
  core::Trace::SetSink(nullptr);
  e.UnloadAll();
  e.services().Set<platform::PreferenceStore>(nullptr);
}

}  // namespace
