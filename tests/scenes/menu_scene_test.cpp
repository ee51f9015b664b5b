/*
 * Builds the menu scene on fixture levels with stored stars and plays it through simulated taps
 * and the back key. Preferences and catalog are set up before the scene loads, because the menu
 * shows what they hold. The game scene is replaced by a counter, so a test can tell whether a tap
 * started a level and then read the chosen level from the static fields of GameSheduler.
 */
#include "scenes/menu_scene.h"

#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "levelplay/game_sheduler.h"
#include "levels/game_services.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "menu/menu_sheduler.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "ui/settings_window.h"

namespace {

struct Menu : UiFixture {
  platform::PreferenceStore prefs;
  int games = 0;
  Menu() {
    GameServices::Get().prefs = &prefs;
    // Three stars for the first level and one for the second: the 4 that the total shows later.
    prefs.SetInt("PellmarLevel.Progress.0", 3);
    prefs.SetInt("PellmarLevel.Progress.1", 1);
    LevelFileOptions files;
    // Answers yes for every picture, so the fixture levels load without picture files beside them.
    files.pictureExists = [](const std::string&) { return true; };
    LevelCatalogLoader::CreateCatalog(
        engine,
        LevelCatalogLoader::LoadMainLevels(LUMIVO_SOURCE_DIR "/tests/fixtures/levels/main", files));
    scenes::RegisterMenuScene(engine);
    engine.RegisterScene("Game", [this](platform::Scene&) { ++games; });
    engine.LoadScene("Menu");
    Frames(2);
  }
  // The shared services hold a bare pointer to this fixture's own store, so it is cleared before
  // the store is destroyed.
  ~Menu() override { GameServices::Get().prefs = nullptr; }
  std::vector<platform::GameObject*> Rows() {
    std::vector<platform::GameObject*> rows;
    // The scene has other buttons too, such as the one for the settings; the object's name picks
    // out the level rows.
    for (auto* go : engine.FindObjectsOfType<platform::ui::Button>())
      if (go->gameObject()->name() == "Level") rows.push_back(go->gameObject());
    return rows;
  }
};

}  // namespace

TEST_F(Menu, ListsEveryMainLevelWithItsStarsAndATapStartsIt) {
  auto rows = Rows();
  ASSERT_GE(rows.size(), 2u);
  ASSERT_EQ(static_cast<int>(rows.size()), PellmarLevel::instance->GetLevelCount());
  auto* total = Named(engine.Find("Menu UI"), "Total");
  ASSERT_NE(total, nullptr);
  // Each level can give three stars, so with two rows the text would read "4 / 6".
  EXPECT_EQ(total->GetComponentInChildren<platform::ui::Text>()->text,
            "4 / " + std::to_string(rows.size() * 3));

  // The second row has index 1, which is also the level number expected below, along with its one
  // stored star.
  Tap(Centre(rows[1]));
  Frame();
  EXPECT_EQ(games, 1);
  EXPECT_EQ(GameSheduler::CurrentLevel, 1);
  EXPECT_EQ(GameSheduler::CurrentGameMode, GameSheduler::GameMode::Arcade);
  EXPECT_EQ(GameSheduler::CurrentLevelParams.Name, PellmarLevel::instance->GetLevelParams(1).Name);
  EXPECT_EQ(GameSheduler::CurrentLevelParams.Stars, 1);
}

TEST_F(Menu, TheSettingsWindowBlocksTheLevelsUntilClosedByTheBackKey) {
  Tap(Centre(engine.Find("Settings")));
  auto* settings = engine.FindObjectOfType<SettingsWindow>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(MenuSheduler::ButtonsActive);
  EXPECT_FALSE(MenuSheduler::isClickable());
  // Lets the window settle before the next tap; the menu's buttons were already blocked right
  // after the first.
  Frames(20);
  auto rows = Rows();
  ASSERT_FALSE(rows.empty());
  Tap(Centre(rows[0]));  // under the window's backdrop: it closes the window, starts nothing
  Frames(20);
  EXPECT_EQ(games, 0);
  EXPECT_FALSE(settings->gameObject()->activeSelf());

  Tap(Centre(engine.Find("Settings")));
  Frames(20);
  // No touch in this frame, just the back key, which the second argument presses.
  Frame({}, true);
  Frames(20);
  EXPECT_FALSE(settings->gameObject()->activeSelf()) << "the back key closes the open window";
  EXPECT_TRUE(MenuSheduler::ButtonsActive);
  EXPECT_EQ(games, 0);
}
