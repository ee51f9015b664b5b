// Video-locked levels: which levels carry the lock, the stored unlocks, a changed period, and
// the menu's tile, offer window and video end to end.
#include "ads/levels_ads_control.h"

#include <gtest/gtest.h>

#include "../menu/menu_fixture.h"
#include "ads/level_ads_window.h"
#include "levels/pellmar_level.h"
#include "menu/level_object.h"
#include "platform/ads.h"
#include "scenes/economy_setup.h"

namespace {

// A bare engine with a 16-level catalog and its own preference store. The store outlives each
// LevelsAdsControl, so destroying one and creating another plays the part of a game restart.
struct AdLocks : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  std::vector<LevelObject*> tiles;
  AdLocks() {
    engine.services().Set<platform::PreferenceStore>(&prefs);
    engine.BeginBatch();
    auto* catalog = engine.CreateObject("PellmarLevel")->AddComponent<PellmarLevel>();
    catalog->Levels.resize(16);
    engine.EndBatch();
  }
  ~AdLocks() override {
    engine.UnloadAll();
    engine.services().Set<platform::PreferenceStore>(nullptr);
  }
  // The period is assigned inside the batch, so it is in place before EndBatch completes the new
  // object.
  LevelsAdsControl& Control(int period) {
    engine.BeginBatch();
    auto* c = engine.CreateObject("LevelsAdsControl")->AddComponent<LevelsAdsControl>();
    c->LevelPeriod = period;
    engine.EndBatch();
    return *c;
  }
  // Locks computed afresh, as on entering the menu: the numbers of the video-locked levels.
  std::vector<int> Locked(LevelsAdsControl& c) {
    // Old tiles go first, so afterwards tiles[i] is the fresh tile of level i + 1.
    for (LevelObject* t : tiles) engine.DestroyImmediate(t->gameObject());
    tiles.clear();
    std::vector<int> out;
    for (int i = 0; i < 16; ++i) {
      auto* t = engine.CreateObject("Tile")->AddComponent<LevelObject>();
      t->Level = i;
      tiles.push_back(t);
      c.LockLevel(*t);
      // Level counts from 0 while the returned numbers count from 1, so the tile with Level 4 is
      // reported as 5.
      if (t->LockedWithAd) out.push_back(i + 1);
    }
    return out;
  }
};

TEST_F(AdLocks, EveryPeriodThLevelIsLockedUnlessWonWithMoreThanOneStar) {
  LevelsAdsControl& c = Control(5);
  EXPECT_EQ(Locked(c), (std::vector<int>{5, 10, 15}));
  // Indexes are one below the level number: level 10 gets 2 stars and drops out, level 15 gets 1
  // star and stays locked.
  PellmarLevel::instance->Levels[9].Stars = 2;
  PellmarLevel::instance->Levels[14].Stars = 1;
  EXPECT_EQ(Locked(c), (std::vector<int>{5, 15})) << "level 10 won with 2 stars is never locked";
}

TEST_F(AdLocks, AnUnlockIsRememberedAndAChangedPeriodForgetsEveryUnlock) {
  {
    LevelsAdsControl& c = Control(5);
    Locked(c);
    // This is level 5, the first one locked under a period of 5.
    c.UnlockLevel(*tiles[4]);
    EXPECT_FALSE(tiles[4]->LockedWithAd);
    engine.DestroyImmediate(c.gameObject());
  }
  {
    LevelsAdsControl& c = Control(5);  // the game restarted
    EXPECT_EQ(Locked(c), (std::vector<int>{10, 15}));
    EXPECT_TRUE(c.isUnlockedLevel(*tiles[4]));
    engine.DestroyImmediate(c.gameObject());
  }
  // No tile is locked before the next two checks, so creating the control with a new period must
  // itself store 4 and erase the old unlock.
  LevelsAdsControl& c = Control(4);
  EXPECT_EQ(prefs.GetInt("LevelsAdsControl.LevelPeriod"), 4);
  EXPECT_FALSE(prefs.HasKey("LevelsAdsControl.Level.5"));
  EXPECT_EQ(Locked(c), (std::vector<int>{4, 8, 12, 16}));
}

// In the menu: the tile opens the offer, the video opens the level.
// The fixture's five levels with every fifth one video-locked, whatever period the game ships.
struct AdLocksInMenu : MenuFixture {
  AdLocksInMenu() {
    // Works on a copy of the shipped settings, which the destructor puts back so that later tests
    // see them unchanged. The period has to be set before Open builds the menu.
    scenes::EconomyConfig economy = shipped_;
    economy.adLockPeriod = 5;
    scenes::EconomyConfig::Set(economy);
  }
  ~AdLocksInMenu() override {
    platform::LocalVideoAds::Instance().Configure({});
    scenes::EconomyConfig::Set(shipped_);
  }
  const scenes::EconomyConfig shipped_ = scenes::EconomyConfig::Get();
};

TEST_F(AdLocksInMenu, TappingTheVideoLockedLevelAndWatchingOpensItForGood) {
  platform::VideoAdsSettings s;
  s.secondaryReady = true;
  // A short clip, so the 30 frames run after Yes are enough for it to finish and the reward to
  // arrive.
  s.clipSeconds = 0.2;
  platform::LocalVideoAds::Instance().Configure(s);
  Open();
  LevelObject* five = Tile(4);
  ASSERT_TRUE(five && five->LockedWithAd);
  auto* window = dynamic_cast<LevelAdsWindow*>(MenuSheduler::instance->LevelAdsWindow);
  ASSERT_TRUE(window);
  five->StartLevel();
  ASSERT_TRUE(window->gameObject()->activeSelf());
  EXPECT_EQ(window->OpenLevel.get(), five);
  window->Yes();
  Frames(30);  // the clip plays on real time
  EXPECT_FALSE(five->LockedWithAd);
  EXPECT_EQ(prefs.GetInt("LevelsAdsControl.Level.5"), 1);
  // Entering the scene again builds new tiles, so the level is looked up afresh instead of through
  // the earlier pointer.
  engine.LoadScene("Menu");
  Frames(2);
  EXPECT_FALSE(Tile(4)->LockedWithAd) << "still open after the menu is entered again";
}

TEST_F(AdLocksInMenu, WithoutAVideoTheTileSaysSoInsteadOfOffering) {
  // The video network is given no settings here, so no video is ready when the tile is tapped.
  Open();
  LevelObject* five = Tile(4);
  ASSERT_TRUE(five && five->LockedWithAd);
  five->StartLevel();
  Frames(30);
  EXPECT_FALSE(MenuSheduler::instance->LevelAdsWindow->gameObject()->activeSelf());
  platform::GameObject* notice = engine.Find("AdsIconWindow");
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->activeSelf());
  // The notice alone must not open the level.
  EXPECT_TRUE(five->LockedWithAd);
}

}  // namespace
