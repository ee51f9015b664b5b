// The menu scene as the player meets it: the tiles and their locks, what a tap does, drags,
// the back key and the author's switches.
#include "menu_fixture.h"

#include "levelplay/game_sheduler.h"
#include "menu/create_menu_curve.h"
#include "menu/level_ads_lock.h"
#include "menu/level_follow_object.h"
#include "menu/play_level_window.h"
#include "menu/purchase_chapters_levels.h"
#include "menu/stars_left_panel.h"
#include "menu/tile_picture.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/economy_setup.h"
#include "ui/settings_window.h"

namespace {

using Menu = MenuFixture;

TEST_F(Menu, FreshProgressOpensLevelZeroLocksTheRestAndKeepsTheBrokenLevelInItsPlace) {
  // The fixture has five levels: a period of five puts a video lock among them.
  scenes::EconomyConfig economy = scenes::EconomyConfig::Get();
  // The economy settings are shared by the whole process, so the former period is remembered and
  // put back.
  const int period = economy.adLockPeriod;
  economy.adLockPeriod = 5;
  scenes::EconomyConfig::Set(economy);
  Open();
  // The tiles have their locks once Open returns, so the period can go back at once. Doing it
  // before the first ASSERT keeps a failed check from leaving the changed period to later tests.
  economy.adLockPeriod = period;
  scenes::EconomyConfig::Set(economy);
  ASSERT_TRUE(MenuSheduler::instance);
  EXPECT_EQ(MenuSheduler::instance->GetCurrentLevel(), 0);
  for (int level = 0; level < 5; ++level) {
    LevelObject* t = Tile(level);
    ASSERT_NE(t, nullptr) << level;
    // Levels count from 0 in the code and from 1 on the tiles: index 4 is the fifth level, the one
    // a period of 5 picks.
    if (level == 4) {
      // Level 5 is opened by a video (every fifth level), not by the levels before it.
      EXPECT_TRUE(t->LockedWithAd);
      EXPECT_FALSE(t->Locked);
      continue;
    }
    // Without stored progress only level 0 is open, and each later one waits for the levels before
    // it.
    EXPECT_EQ(t->Locked, level != 0) << level;
    EXPECT_EQ(t->LevelText->text, std::to_string(level + 1));
    EXPECT_FLOAT_EQ(t->LevelText->color.a, level == 0 ? 1.0f : 0.5f) << level;
    EXPECT_TRUE(t->CurrentLevel->activeSelf()) << "the number plate shows while unplayed";
    EXPECT_EQ(t->Preview->state, TilePicture::State::Silhouette);
  }
  EXPECT_TRUE(Tile(2)->Broken) << "the fixture's third file is broken and keeps its place";
  // The name shows that index 2 still holds the broken level's own entry and that the next level
  // has not moved down into its place.
  EXPECT_EQ(PellmarLevel::instance->GetLevelParams(2).Name, "Fox");
}

TEST_F(Menu, PacksStandBeforeTheMainLevelTheyNameAndTilesAlternateSides) {
  Open();
  auto* curve = engine.FindObjectOfType<CreateMenuCurve>();
  ASSERT_NE(curve, nullptr);
  std::vector<std::string> order;
  // Tiles come in path order, from the bottom of the list upwards. A tile is either a pack level
  // or a main level, told apart by its component.
  for (platform::GameObject* tile : curve->Tiles()) {
    if (auto* x = tile->GetComponent<ExtraLevel>())
      order.push_back(x->GetParams().Name);
    else if (auto* m = tile->GetComponent<LevelObject>())
      order.push_back("main " + std::to_string(m->GetLevel()));
  }
  // "Pets 2" has a bad direction and is left out of its pack.
  EXPECT_EQ(order, (std::vector<std::string>{"main 0", "main 1", "Pets 1", "Pets 3", "main 2",
                                             "main 3", "main 4"}));
  for (std::size_t i = 0; i < curve->Tiles().size(); ++i) {
    auto* rt = curve->Tiles()[i]->GetComponent<platform::ui::RectTransform>();
    // The factor flips the sign for odd tiles, so one comparison serves both sides: x = -200 on an
    // even tile and x = 200 on an odd one both give -200. A tile in the middle, at 0, would fail.
    EXPECT_LT(rt->anchoredPosition.x * (i % 2 == 0 ? 1 : -1), 0) << "even tiles on the left: " << i;
    if (i > 0) {
      auto* prev = curve->Tiles()[i - 1]->GetComponent<platform::ui::RectTransform>();
      EXPECT_GT(rt->anchoredPosition.y, prev->anchoredPosition.y) << "each tile a row higher";
    }
  }
  EXPECT_EQ(Extra("Pets 1")->LevelText->text, "Pets") << "the pack's title";
}

TEST_F(Menu, AnUnplayedLevelStartsAtOnceAndSendsItsStartEvent) {
  // Stars on level 0 mark it as completed, which makes level 1 the one to play.
  prefs.SetInt("PellmarLevel.Progress.0", 2);
  Open();
  EXPECT_EQ(MenuSheduler::instance->GetCurrentLevel(), 1);
  TapTile(Tile(1));
  // The fixture registers a "Game" scene that only adds to this counter, so 1 means the game was
  // loaded exactly once.
  EXPECT_EQ(games, 1);
  EXPECT_EQ(GameSheduler::CurrentLevel, 1);
  EXPECT_EQ(GameSheduler::CurrentGameMode, GameSheduler::GameMode::Arcade);
  EXPECT_EQ(GameSheduler::CurrentLevelParams.Name, PellmarLevel::instance->GetLevelParams(1).Name);
  // The event carries the number the player sees, so index 1 is sent as 2. Comparing the whole
  // list also shows that no other event went out.
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"Event_Start_Level_2"}));
}

TEST_F(Menu, ACompletedLevelOpensTheStartWindowWhosePlayStartsIt) {
  prefs.SetInt("PellmarLevel.Progress.0", 2);
  Open();
  LevelObject* done = Tile(0);
  EXPECT_EQ(done->Preview->state, TilePicture::State::OutlineGradient) << "2 stars";
  EXPECT_FALSE(done->CurrentLevel->activeSelf()) << "stars replace the number";
  EXPECT_TRUE(done->StarsPanel->activeSelf());
  // Stars are indexed from 0, so a result of 2 lights Stars[0] and Stars[1] and leaves Stars[2]
  // dark.
  EXPECT_TRUE(done->Stars[1]->activeSelf());
  EXPECT_FALSE(done->Stars[2]->activeSelf());
  TapTile(done);
  // For a completed level the tap only opens the window; the game starts from its Play button.
  EXPECT_EQ(games, 0);
  PlayLevelWindow* w = PlayLevelWindow::instance.get();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->gameObject()->activeSelf());
  EXPECT_EQ(w->Header->text, "Level 1");
  // While the window is open the menu behind it must not take taps.
  EXPECT_FALSE(MenuSheduler::isClickable());
  // Gives the window half a second, at 60 frames a second, before its button is pressed.
  Frames(30);
  Tap(Centre(engine.Find("Play")));
  Frame();
  EXPECT_EQ(games, 1);
  EXPECT_EQ(GameSheduler::CurrentLevel, 0);
  // A single event after both taps shows that opening the window sends nothing and only Play does.
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"Event_Start_Level_1"}));
}

// The start window hides the top bar's coin counter with the bars; closing it, by its own
// button or the back key, brings the counter back with them.
TEST_F(Menu, TheCoinCounterComesBackWhenTheStartWindowCloses) {
  prefs.SetInt("PellmarLevel.Progress.0", 2);
  Open();
  platform::GameObject* coins = MenuSheduler::instance->CoinsPanel;
  ASSERT_NE(coins, nullptr);
  ASSERT_TRUE(coins->activeInHierarchy());
  // The first round closes the window by its own method, the second by the back key. Opening it
  // again in the second round also shows that the tile takes taps once more after a close.
  for (int round = 0; round < 2; ++round) {
    TapTile(Tile(0));
    Frames(40);
    ASSERT_TRUE(PlayLevelWindow::instance->gameObject()->activeSelf());
    EXPECT_FALSE(coins->activeInHierarchy());
    if (round == 0)
      PlayLevelWindow::instance->CloseWindowWithAnimation();
    else
      Frame({}, true);
    Frames(40);
    EXPECT_FALSE(PlayLevelWindow::instance->gameObject()->activeSelf());
    EXPECT_TRUE(coins->activeInHierarchy()) << "round " << round;
  }
}

TEST_F(Menu, ADragNeverStartsALevelAndBlocksTapsUntilItEnds) {
  Open();
  Frames(200);
  const glm::vec2 at = Centre(Tile(0)->gameObject());
  Frame({{platform::PointerEvent::Type::Down, 0, at}});
  bool blocked = false;
  for (int i = 1; i <= 10; ++i) {
    // Each frame moves the finger 25 pixels further from where it went down, up to 250, far beyond
    // what still counts as a tap.
    Frame({{platform::PointerEvent::Type::Move, 0,
            at - glm::vec2(0, 25.0f * static_cast<float>(i))}});
    // Remembered over all the moves, since taps need not go off on the very first one: a short
    // move does not yet count as a drag.
    blocked = blocked || !MenuSheduler::ButtonsActive;
  }
  Frame({{platform::PointerEvent::Type::Up, 0, at - glm::vec2(0, 250)}});
  Frames(5);
  EXPECT_TRUE(blocked) << "taps are off while the finger drags";
  EXPECT_TRUE(MenuSheduler::ButtonsActive);
  EXPECT_EQ(games, 0);
  // A press that moves a few pixels is still a tap.
  Frames(200);
  // The drag has moved the list, so the tile's centre has to be found again.
  const glm::vec2 again = Centre(Tile(0)->gameObject());
  Frame({{platform::PointerEvent::Type::Down, 0, again}});
  // An offset of (3, 4) is 5 pixels long and stays below the length that starts a drag.
  Frame({{platform::PointerEvent::Type::Move, 0, again + glm::vec2(3, 4)}});
  Frame({{platform::PointerEvent::Type::Up, 0, again + glm::vec2(3, 4)}});
  Frame();
  // The counter runs on from the drag above, so exactly 1 also proves that the drag started
  // nothing later on.
  EXPECT_EQ(games, 1);
}

TEST_F(Menu, TheBackKeyClosesOneWindowPerPressAndQuitsOnlyWithNoneOpen) {
  prefs.SetInt("PellmarLevel.Progress.0", 3);
  Open();
  // The window is closed at this point, so inactive objects have to be searched as well.
  auto* settings = engine.FindObjectOfType<SettingsWindow>(true);
  ASSERT_NE(settings, nullptr);
  PlayLevelWindow* play = MenuSheduler::instance->PlayWindow;
  play->OpenWindow();
  // Settings opens last and yet closes second, so the back key follows a fixed order and not the
  // order of opening.
  settings->OpenWindow();
  Frames(40);
  ASSERT_TRUE(play->gameObject()->activeSelf());
  ASSERT_TRUE(settings->gameObject()->activeSelf());
  Frame({}, true);
  Frames(40);
  EXPECT_FALSE(play->gameObject()->activeSelf()) << "first in the back key's order";
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  EXPECT_FALSE(device.QuitRequested());
  Frame({}, true);
  Frames(40);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_FALSE(device.QuitRequested());
  // The third press finds no window left, and only now does the key ask the device to quit.
  Frame({}, true);
  EXPECT_TRUE(device.QuitRequested());
}

TEST_F(Menu, StarLocksShowWhatIsNeededAndUnlockOnceWithTheirAnimation) {
  prefs.SetInt("PellmarLevel.Progress.0", 3);
  scenes::MenuConfig c = config;
  // The pair is a level index and the stars it needs: level 1 opens at 5. The player has 3 from
  // level 0, hence the "3/5" below.
  c.starLocks = {{1, 5}};
  Open(c);
  LevelObject* locked = Tile(1);
  EXPECT_TRUE(locked->LockedWithStars);
  EXPECT_EQ(locked->StarCounterText->text, "3/5");
  EXPECT_TRUE(locked->StarCounterLock->activeSelf());
  EXPECT_FALSE(locked->CurrentLevel->activeSelf());
  TapTile(locked);
  EXPECT_EQ(games, 0);
  EXPECT_TRUE(IsOpen("StarsInfoWindow"));
  // The window takes its text from this static field, which the tap on the locked tile has to
  // fill.
  EXPECT_EQ(StarsLeftPanel::Text, "3/5");

  // With enough stars the lock opens, plays once and is recorded.
  prefs.SetInt("PellmarLevel.Progress.1", 0);
  // Two stars on level 3 bring the sum to 3 + 2 = 5, just what the lock asks for.
  PellmarLevel::instance->SetProgress(3, 2);
  // The tiles get their locks when the menu is built, so new stars show only after the scene is
  // loaded again.
  engine.LoadScene("Menu");
  Frames(2);
  EXPECT_FALSE(Tile(1)->LockedWithStars) << "5 stars of 5 open it";
  // The key holds the level and the stars it needed. It is already stored two frames after
  // loading, while the animation still runs, so the unlock is recorded at its start and not at its
  // end.
  EXPECT_EQ(prefs.GetInt("Animate.Open.1.5", 0), 1);
  platform::ui::Button* skins = nullptr;
  for (auto* b : engine.FindObjectsOfType<platform::ui::Button>())
    if (b->gameObject()->name() == "Skins") skins = b;
  ASSERT_NE(skins, nullptr);
  EXPECT_FALSE(skins->interactable) << "the skins button waits for the unlock animation";
  // Four seconds at 60 frames a second are enough for the animation to end and give the skins
  // button back.
  Frames(60 * 4);
  EXPECT_FALSE(Tile(1)->StarCounterLock->activeSelf()) << "the unlock animation ran";
  EXPECT_TRUE(skins->interactable);
}

TEST_F(Menu, ClearAllProgressDeletesTheStoreOnlyOnTheFirstEntry) {
  prefs.SetInt("PellmarLevel.Progress.0", 3);
  scenes::MenuConfig c = config;
  c.clearAllProgress = true;
  Open(c);
  EXPECT_FALSE(prefs.HasKey("PellmarLevel.Progress.0"));
  prefs.SetInt("Kept", 1);
  // The scene is loaded directly, with the switch still on, so it is the second entry that spares
  // the store and not a changed setting.
  engine.LoadScene("Menu");
  Frames(2);
  EXPECT_TRUE(prefs.HasKey("Kept")) << "returning to the menu keeps the store";
}

TEST_F(Menu, OpenAllLevelsGivesEveryLevelThreeStarsAndNoLocks) {
  scenes::MenuConfig c = config;
  c.openAllLevels = true;
  // Four playable main levels and two pack levels give at most 18 stars, so 50 could never be
  // reached by playing. The lock can only be open because of the switch.
  c.starLocks = {{1, 50}};
  Open(c);
  for (int level = 0; level < 5; ++level) {
    if (level == 2) continue;  // the broken level cannot be played
    EXPECT_EQ(Tile(level)->GetParams().Stars, 3) << level;
    EXPECT_EQ(Tile(level)->Preview->state, TilePicture::State::Full) << level;
    EXPECT_FALSE(Tile(level)->LockedWithStars) << level;
    // The stars are written to the store as well as shown on the tile.
    EXPECT_EQ(prefs.GetInt("PellmarLevel.Progress." + std::to_string(level)), 3);
  }
  EXPECT_EQ(Extra("Pets 3")->GetParams().Stars, 3);
  // Pack levels are stored under their name, main levels under their index.
  EXPECT_EQ(prefs.GetInt("PurchaseLevelKeeper.Progress.Pets 3"), 3);
}

TEST_F(Menu, AnExtraLevelStartsInTheExtraModeWithoutAStartEvent) {
  Open();
  ExtraLevel* pets = Extra("Pets 1");
  ASSERT_NE(pets, nullptr);
  TapTile(pets);
  EXPECT_EQ(games, 1);
  EXPECT_EQ(GameSheduler::CurrentGameMode, GameSheduler::GameMode::Extra);
  EXPECT_EQ(GameSheduler::CurrentLevelParams.Name, "Pets 1");
  // Other events may be sent here, so only names that contain the start event's prefix are
  // refused.
  for (const std::string& n : Analytics())
    EXPECT_EQ(n.find("Event_Start_Level_"), std::string::npos) << n;
}

}  // namespace

namespace {

// A stand-in for the ad-lock controller: every level from index 3 on waits for a video.
TEST_F(Menu, CompletingTheLevelBeforeAVideoLockLiftsItOnTheNextMenu) {
  // Every level a video level: the menu decides which of them shows the lock.
  scenes::EconomyConfig economy = scenes::EconomyConfig::Get();
  const int period = economy.adLockPeriod;
  // With a period of 1 the ad rule picks every level, so what differs between the tiles comes from
  // the progress before them.
  economy.adLockPeriod = 1;
  scenes::EconomyConfig::Set(economy);
  prefs.SetInt("PellmarLevel.Progress.0", 3);
  prefs.SetInt("PellmarLevel.Progress.1", 3);
  Open();
  // Level 3 is the next to play, since the broken level 2 does not hold up the path. Its video
  // lock stays all the same, because that asks for a predecessor that was really completed.
  EXPECT_TRUE(Tile(3)->LockedWithAd) << "level 2 (broken) counts as passed, but is not completed";
  EXPECT_TRUE(Tile(3)->AdIcon->activeSelf());
  EXPECT_TRUE(Tile(4)->LockedWithAd);
  // Written straight to the progress, past the lock on level 3, to make level 4's predecessor
  // completed.
  PellmarLevel::instance->SetProgress(3, 2);
  engine.LoadScene("Menu");
  Frames(2);
  EXPECT_FALSE(Tile(4)->LockedWithAd) << "its predecessor is completed";
  EXPECT_FALSE(Tile(4)->AdIcon->activeSelf());
  EXPECT_EQ(MenuSheduler::instance->GetCurrentLevel(), 4);
  // The period is put back only here, because the menu is built a second time above and needs it
  // then too. The checks before are EXPECTs, which do not leave the test early.
  economy.adLockPeriod = period;
  scenes::EconomyConfig::Set(economy);
}

}  // namespace

namespace {

TEST_F(Menu, TheFollowerRunsAlongThePathToTheTileOfTheLevelToPlay) {
  prefs.SetInt("PellmarLevel.Progress.0", 3);
  prefs.SetInt("PellmarLevel.Progress.1", 3);
  Open();
  LevelFollowObject* f = MenuSheduler::instance->Follow;
  ASSERT_NE(f, nullptr);
  // Levels 0 and 1 have stars and the broken level 2 is passed over, which leaves level 3 as the
  // goal.
  ASSERT_EQ(MenuSheduler::instance->GetCurrentLevel(), 3);
  EXPECT_TRUE(f->FollowObject->activeSelf()) << "on its way";
  // Three seconds at 60 frames a second are enough for the whole run.
  Frames(180);
  EXPECT_TRUE(f->Arrived());
  // The follower hides on arrival, but its transform keeps the last position, which the checks
  // below read.
  EXPECT_FALSE(f->FollowObject->activeSelf());
  // It stopped on level 3's tile, past the pack and the broken level standing before it.
  const glm::vec3 at = f->FollowObject->transform().localPosition();
  const glm::vec2 tile = Tile(3)->GetComponent<platform::ui::RectTransform>()->anchoredPosition;
  EXPECT_NEAR(at.x, tile.x, 1.0f);
  EXPECT_NEAR(at.y, tile.y, 1.0f);
}

}  // namespace

namespace {

TEST_F(Menu, ThePacksPageListsEachPackAndItsLevelsStartAndTheBackKeyClosesIt) {
  Open();
  Frames(200);
  platform::GameObject* page = MenuSheduler::instance->ExtraLevelsPage;
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->activeSelf());
  Tap(Centre(engine.Find("ExtraLevels")));
  ASSERT_TRUE(page->activeSelf());
  Frames(5);
  // The search starts at the page and not at the engine, because the same pack levels also have
  // tiles on the main path.
  std::vector<ExtraLevel*> onPage = page->GetComponentsInChildren<ExtraLevel>();
  ASSERT_EQ(onPage.size(), 2u) << "Pets 1 and Pets 3";
  // With the page open the back key is used up by closing it, so no quit is requested.
  Frame({}, true);
  EXPECT_FALSE(page->activeSelf()) << "the back key closes the page";
  EXPECT_FALSE(device.QuitRequested());
  Tap(Centre(engine.Find("ExtraLevels")));
  Frames(5);
  // The tile was found before the page was closed and opened again, so this relies on the page
  // being hidden and shown, not built anew.
  Tap(Centre(onPage[0]->gameObject()));
  Frame();
  EXPECT_EQ(games, 1);
  EXPECT_EQ(GameSheduler::CurrentGameMode, GameSheduler::GameMode::Extra);
  EXPECT_EQ(GameSheduler::CurrentLevelParams.Name, "Pets 1");
}

// On its own page a pack's level shows its place in the pack, not the pack's name, and the
// header counts the levels played.
TEST_F(Menu, ThePacksPageNumbersItsLevelsAndCountsThosePlayed) {
  prefs.SetInt("PurchaseLevelKeeper.Progress.Pets 3", 2);
  Open();
  Frames(200);
  platform::GameObject* page = MenuSheduler::instance->ExtraLevelsPage;
  ASSERT_NE(page, nullptr);
  Tap(Centre(engine.Find("ExtraLevels")));
  Frames(5);
  std::vector<std::string> plates;
  for (ExtraLevel* x : page->GetComponentsInChildren<ExtraLevel>())
    plates.push_back(x->LevelText ? x->LevelText->text : "");
  // Sorted because the test is about which numbers appear, not the order in which the tiles are
  // found.
  std::sort(plates.begin(), plates.end());
  // Numbers run over the levels that were loaded: with "Pets 2" left out, "Pets 3" is number 2.
  EXPECT_EQ(plates, (std::vector<std::string>{"1", "2"}));
  auto* packs = page->GetComponentInChildren<PurchaseChaptersLevels>();
  ASSERT_NE(packs, nullptr);
  ASSERT_NE(packs->PackProgress, nullptr);
  // One level with stars out of two loaded ones; the level that was left out does not count in the
  // total.
  EXPECT_EQ(packs->PackProgress->text, "1/2");
  // The main path's pack tile keeps the pack's name.
  for (ExtraLevel* x : engine.FindObjectsOfType<ExtraLevel>()) {
    // The page is still open, so its numbered tiles are found too. They have a Number other than 0
    // and are skipped, which leaves the tiles of the main path.
    if (x->Number != 0 || !x->LevelText) continue;
    EXPECT_EQ(x->LevelText->text.find_first_of("0123456789"), std::string::npos);
  }
}

}  // namespace
