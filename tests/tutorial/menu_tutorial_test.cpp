// The tutorial in the real "Menu" scene: the start window for a new player and the hint mode
// that leaves only the second level's tile answering.
#include "tutorial/menu_tutorial.h"

#include <gtest/gtest.h>

#include "../menu/menu_fixture.h"
#include "levelplay/accessibility_settings.h"
#include "levelplay/game_sheduler.h"
#include "platform/transform.h"
#include "platform/ui/rect_transform.h"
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

platform::ui::RectTransform* Part(platform::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (platform::Transform* c : root->transform().children()) {
    if (c->gameObject()->name() == name)
      return c->gameObject()->GetComponent<platform::ui::RectTransform>();
    if (auto* deeper = Part(c->gameObject(), name)) return deeper;
  }
  return nullptr;
}

// One loop of the welcome window's move, frame by frame: how far the dot is from the
// checkpoint's middle and how far the finger is pressed.
struct MoveSample {
  float off, press;
};
std::vector<MoveSample> WatchTheMove(MenuFixture& f, int frames) {
  platform::GameObject* demo = f.engine.Find("MoveDemo");
  auto *dot = Part(demo, "Dot"), *green = Part(demo, "Green"), *fingers = Part(demo, "Fingers");
  std::vector<MoveSample> out;
  if (!dot || !green || !fingers) return out;
  for (int i = 0; i < frames; ++i) {
    f.Frames(1);
    out.push_back({glm::length(dot->anchoredPosition - green->anchoredPosition),
                   -fingers->anchoredPosition.y});
  }
  return out;
}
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

TEST_F(MenuTutorialTest, TheStartWindowShowsTheMoveOverAndOver) {
  Open();
  Frames(3);
  ASSERT_TRUE(IsOpen("BeginTutorialWindow"));
  // Two loops: the dot comes in from outside the outer zone, the press is deepest while it is
  // inside the green, and it comes round again.
  const std::vector<MoveSample> run = WatchTheMove(*this, 2 * 170);
  ASSERT_FALSE(run.empty()) << "the window has no dot, checkpoint and hand";
  int presses = 0;
  float farthest = 0;
  for (std::size_t i = 1; i + 1 < run.size(); ++i) {
    farthest = std::max(farthest, run[i].off);
    if (run[i].press > 20 && run[i].press >= run[i - 1].press && run[i].press >= run[i + 1].press) {
      ++presses;
      EXPECT_LT(run[i].off, 42.0f) << "the tap lands with the dot outside the green, frame " << i;
    }
  }
  EXPECT_GE(presses, 2);
  EXPECT_GT(farthest, 110.0f) << "the dot never comes from outside the checkpoint";

  // Less motion: the picture holds at the tap.
  AccessibilitySettings::SetReducedMotion(engine.services(), true);
  const std::vector<MoveSample> still = WatchTheMove(*this, 60);
  ASSERT_FALSE(still.empty());
  for (const MoveSample& m : still) {
    EXPECT_EQ(m.off, still.front().off);
    EXPECT_LT(m.off, 42.0f);
    EXPECT_GT(m.press, 20.0f);
  }
  AccessibilitySettings::SetReducedMotion(engine.services(), false);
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
