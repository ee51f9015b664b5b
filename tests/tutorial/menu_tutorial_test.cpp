// The tutorial in the real "Menu" scene: the start window for a new player and the hint mode
// that leaves only the second level's tile answering.
#include "tutorial/menu_tutorial.h"

#include <gtest/gtest.h>

#include "../menu/menu_fixture.h"
#include "levelplay/game_sheduler.h"
#include "platform/ui/text.h"
#include "tutorial/begin_tutorial_window.h"

namespace {
struct MenuTutorialTest : MenuFixture {
  MenuTutorialTest() {
    prefs.DeleteKey("Tutorial");
    prefs.DeleteKey("MenuTutorial.Shown");
    BeginTutorialWindow::IsTutorial = false;
  }
  ~MenuTutorialTest() override {
    BeginTutorialWindow::IsTutorial = false;
    MenuSheduler::ButtonsActive = true;
  }
};
}  // namespace

TEST_F(MenuTutorialTest, ANewPlayerIsLedIntoTheFirstLevelOnce) {
  Open();
  Frames(3);
  ASSERT_TRUE(IsOpen("BeginTutorialWindow"));
  auto* w = engine.FindObjectOfType<BeginTutorialWindow>();
  w->Yes();
  Frames(2);
  EXPECT_EQ(games, 1) << "the first level is loaded";
  EXPECT_EQ(GameSheduler::CurrentLevel, 0);
  EXPECT_EQ(prefs.GetInt("Tutorial", 0), 1);
  EXPECT_TRUE(BeginTutorialWindow::IsTutorial);
}

TEST_F(MenuTutorialTest, HintModeAfterTheFirstWinLeavesOnlyTheSecondLevel) {
  prefs.SetInt("Tutorial", 1);
  prefs.SetInt("PellmarLevel.Progress.0", 3);
  Open();
  Frames(3);
  auto* hints = engine.FindObjectOfType<MenuTutorial>();
  ASSERT_NE(hints, nullptr);
  ASSERT_TRUE(hints->IsActive());
  Frames(2);
  EXPECT_EQ(prefs.GetInt("MenuTutorial.Shown", 0), 1) << "once";
  EXPECT_FALSE(MenuSheduler::ButtonsActive);
  for (auto* d : engine.FindObjectsOfType<platform::ui::EventSystem>(true))
    EXPECT_FALSE(d->enabled());
  EXPECT_FALSE(IsOpen("BottomBar")) << "hidden";
  ASSERT_TRUE(Tile(1)->ForceActive());
  EXPECT_FALSE(Tile(0)->ForceActive());
  for (Window* w : engine.FindObjectsOfType<Window>(true))
    EXPECT_TRUE(w->GetIgnoreActivateButtons());
  // The hint is a tapping hand at that tile and a line saying what to do, not a bare ring.
  EXPECT_NE(Named(Tile(1)->gameObject(), "Hand"), nullptr);
  EXPECT_EQ(Named(Tile(0)->gameObject(), "Hand"), nullptr);
  bool said = false;
  for (auto* t : engine.FindObjectsOfType<platform::ui::Text>())
    said = said || t->text == "Tap to play the next level";
  EXPECT_TRUE(said);

  // A tap on the first level's tile does nothing; one on the second level's starts it.
  Frames(200);
  Tap(Centre(Tile(0)->gameObject()));
  Frame();
  EXPECT_EQ(games, 0);
  Tap(Centre(Tile(1)->gameObject()));
  Frames(2);
  EXPECT_EQ(games, 1);
  EXPECT_EQ(GameSheduler::CurrentLevel, 1);
}
