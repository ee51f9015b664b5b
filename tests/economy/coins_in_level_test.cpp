// Coins in the level scene: placed on checkpoints, collected by green hits, flown to the
// counter, and doubled after a three-star win.
#include <gtest/gtest.h>

#include "../levelplay/game_scene_fixture.h"
#include "economy/add_coins_window.h"
#include "economy/coins_additional_visual.h"
#include "economy/coins_panel.h"
#include "economy/currency_manager.h"
#include "economy/level_coins.h"
#include "levelplay/zone_control.h"
#include "levels/game_config.h"
#include "menu/load_scene_override.h"
#include "platform/ads.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/economy_setup.h"

namespace {

using Z = Zones::ZonesType;

// Adds an empty menu scene to the game scene fixture, so that going home from the win window has
// somewhere to go and InMenu can tell the place by its name.
struct CoinsInLevel : GameSceneFixture {
  CoinsInLevel() {
    engine.RegisterScene("Menu", [](platform::Scene&) {});
  }
  // The ads object is shared by the whole process, so a video made ready in one test would still
  // be ready in the next without this reset.
  ~CoinsInLevel() override { platform::LocalVideoAds::Instance().Configure({}); }
  // Replaces the level's own choice of coins, so that a test knows there is a coin wherever its
  // next hit falls.
  void CoinOnEveryCheckpoint() {
    for (ZoneControl* z : engine.FindObjectsOfType<ZoneControl>(true)) z->SetCoin();
  }
  // The square has three checkpoints, so three green taps complete it with full stars. A failed
  // assertion leaves only this helper, and the calling test runs on.
  void WinWithThreeStars() {
    Press();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Z::Green));
    ASSERT_TRUE(RunUntil([&] { return WinWindowOpen(); }, 30));
  }
  // Runs `fn` from an each-frame call, where taps and video results arrive in the game.
  struct OnceInFrame : platform::Component {
    std::function<void()> fn;
    void Update() override {
      // Moved out and cleared before the call, so that fn runs once although Update comes each
      // frame. The local copy also keeps the function alive if it brings down this component, as a
      // scene change does.
      auto f = std::move(fn);
      fn = nullptr;
      if (f) f();
    }
  };
  void RunInFrame(std::function<void()> fn) {
    engine.CreateObject("OnceInFrame")->AddComponent<OnceInFrame>()->fn = std::move(fn);
    Frame();
  }
  bool InMenu() { return engine.activeScene() && engine.activeScene()->name() == "Menu"; }
  AddCoinsWindow& CoinsWindow() {
    // The cast isn't checked at run time, so the scene must have put an AddCoinsWindow in this
    // field.
    return *static_cast<AddCoinsWindow*>(G().WinWindow->CoinsWindow);
  }
};

// Fractions are dropped: 25 * 0.1 = 2.5 gives 2 coins, 9 * 0.1 = 0.9 gives none and 4 * 0.34 =
// 1.36 gives 1. Level 0 gets one coin whatever the share, even where 25 * 0.5 would give 12.
// Without checkpoints there is nowhere to put a coin, so the count is 0.
TEST(LevelCoins, AShareOfTheCheckpointsCarriesACoinAndTheFirstLevelOne) {
  struct Case {
    int level, checkpoints;
    float range;
    int coins;
  } cases[] = {{2, 25, 0.1f, 2}, {2, 9, 0.1f, 0},  {0, 9, 0.1f, 1},
               {0, 25, 0.5f, 1}, {5, 4, 0.34f, 1}, {5, 0, 0.5f, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelCoins::CoinCount(c.level, c.checkpoints, c.range), c.coins)
        << "level " << c.level << ", " << c.checkpoints << " checkpoints";
}

TEST_F(CoinsInLevel, TheLevelPlacesItsCoinsBeforeTheFirstFrame) {
  Load(Square());
  Frame();
  // A frame has already run, but the event carries time 0, so the placing came before the game
  // clock moved.
  EXPECT_EQ(Count("\"type\":\"coins_placed\",\"t\":0,\"count\":1"), 1)
      << "a third of three checkpoints";
}

TEST_F(CoinsInLevel, GreenHitsOnCoinCheckpointsPayBaseAndRunAndFlyToTheCounter) {
  const int cost = scenes::SharedGameConfig().CoinCost;
  // With a cost of 0 the sums below would hold even if no hit paid anything.
  ASSERT_GT(cost, 0);
  Load(Square());
  Frame();
  CoinOnEveryCheckpoint();
  auto* panel = engine.FindObjectOfType<CoinsPanel>();
  ASSERT_TRUE(panel);
  Press();
  ASSERT_TRUE(TapIn(Z::Green));
  // The payment and its display are separate: the balance rises at the hit, the text only at the
  // end of the flight.
  EXPECT_EQ(panel->CurrencyTexts[0]->text, "0") << "the counter moves when the coin lands";
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(TapIn(Z::Green));
  // Each hit pays into two balances, the lasting one and the one for this run, so both stand at
  // three times the cost.
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), 3 * cost);
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Temporary), 3 * cost);
  for (ZoneControl* z : engine.FindObjectsOfType<ZoneControl>(true))
    EXPECT_FALSE(z->Coin->activeSelf()) << "taken";
  EXPECT_EQ(Count("\"stage\":\"start\",\"flights\""), 3);
  ASSERT_TRUE(RunUntil([&] { return Count("\"stage\":\"landed\"") == 3; }, 10))
      << "every coin reaches the counter";
  EXPECT_EQ(CoinsAdditionalVisual::instance->FlightsRunning(), 0);
  EXPECT_EQ(panel->CurrencyTexts[0]->text, std::to_string(3 * cost));
}

TEST_F(CoinsInLevel, AnOrangeHitLeavesTheCoin) {
  Load(Square());
  Frame();
  CoinOnEveryCheckpoint();
  Press();
  ASSERT_TRUE(TapIn(Z::Orange));
  // Each checkpoint carries a coin, so a balance of 0 can only come from the colour of the hit.
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), 0);
}

TEST_F(CoinsInLevel, AThreeStarWinOffersTwiceTheRunsCoinsAndTheVideoPaysThemAgain) {
  Load(Square());
  Frame();
  WinWithThreeStars();
  // The win may have paid coins of its own, so both balances are set to known values. The offer
  // shows 4 * 2 = 8, but the run's 4 are already part of the 10, so the video adds only the other
  // 4: 10 + 4 = 14.
  CurrencyManager::ClearCurrency(CurrencyType::Base);
  CurrencyManager::AddCurrency(CurrencyType::Base, 10);
  CurrencyManager::ClearCurrency(CurrencyType::Temporary);
  CurrencyManager::AddCurrency(CurrencyType::Temporary, 4);
  platform::LocalVideoAds::Instance().Configure({.secondaryReady = true});
  G().WinWindow->Home();
  ASSERT_TRUE(CoinsWindow().gameObject()->activeSelf());
  EXPECT_EQ(CoinsWindow().CoinsCount->text, "8");
  // Pressed inside a frame, as a tap is: the second network's test mode grants it at once and
  // the scene change waits for the frame's end.
  RunInFrame([&] { CoinsWindow().Double(); });
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), 14);
  Frame();
  Frame();
  EXPECT_TRUE(InMenu()) << "then home";
}

TEST_F(CoinsInLevel, WithoutAVideoTheOfferGoesHomeAtOnce) {
  Load(Square());
  Frame();
  WinWithThreeStars();
  CurrencyManager::AddCurrency(CurrencyType::Temporary, 4);
  // No video was made ready in this test. The window still opens within this call, and the menu
  // follows in the frames below.
  G().WinWindow->Home();
  EXPECT_TRUE(CoinsWindow().gameObject()->activeSelf());
  Frame();
  Frame();
  EXPECT_TRUE(InMenu()) << "on the next frame";
}

TEST_F(CoinsInLevel, UntouchedTheOfferShowsItsRefusalAfterTwoSecondsOfStepsAndRunsOut) {
  Load(Square());
  Frame();
  WinWithThreeStars();
  CurrencyManager::AddCurrency(CurrencyType::Temporary, 4);
  // Read after the win, so the last check shows that letting the offer lapse neither pays nor
  // takes anything.
  const int base = CurrencyManager::GetCurrency(CurrencyType::Base);
  platform::LocalVideoAds::Instance().Configure({.secondaryReady = true});
  G().WinWindow->Home();
  AddCoinsWindow& w = CoinsWindow();
  ASSERT_TRUE(w.gameObject()->activeSelf());
  EXPECT_FALSE(w.NoButton->activeSelf());
  // 195 steps stay just short of two seconds and ten more reach 2.05 s, so the button has to
  // appear between the two checks.
  for (int i = 0; i < 195; ++i) Frame();  // 1.95 s of 0.01 s steps, one a frame
  EXPECT_FALSE(w.NoButton->activeSelf());
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(w.NoButton->activeSelf());
  EXPECT_LT(w.TimeAmount->fillAmount, 0.6f);
  ASSERT_TRUE(RunUntil([&] { return InMenu(); }, 6)) << "the offer runs out";
  EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), base);
}

TEST_F(CoinsInLevel, TheFirstLevelGoesHomeWithoutTheOffer) {
  Load(Square(), 0);
  Frame();
  CurrencyManager::AddCurrency(CurrencyType::Temporary, 4);
  // Set directly instead of played for. With three stars, coins in the run and a video ready, the
  // level index 0 is what holds the offer back.
  G().WinWindow->StarValue = 3;
  platform::LocalVideoAds::Instance().Configure({.secondaryReady = true});
  G().WinWindow->Home();  // outside a frame the menu loads at once
  EXPECT_TRUE(InMenu());
}

}  // namespace

namespace {

TEST_F(CoinsInLevel, EveryLoadThroughTheLoaderClearsTheRunsCoinsAndKeepsTheBalance) {
  Load(Square());
  Frame();
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous" : "immediate");
    CurrencyManager::AddCurrency(CurrencyType::Base, 6);
    CurrencyManager::AddCurrency(CurrencyType::Temporary, 6);
    // Read anew in each pass, because the lasting balance keeps the 6 added in the pass before.
    const int base = CurrencyManager::GetCurrency(CurrencyType::Base);
    LoadSceneOverride::LoadScene(async ? "Game" : "Menu", async);
    // Checked right after the call and again 0.1 s later: the clearing must not wait for the scene
    // change, even an asynchronous one, nor be undone by it.
    EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Temporary), 0);
    RunFor(0.1);
    EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Temporary), 0);
    EXPECT_EQ(CurrencyManager::GetCurrency(CurrencyType::Base), base);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(prefs.GetInt("CurrencyValues.Temporary", -1), 0);
  }
}

}  // namespace
