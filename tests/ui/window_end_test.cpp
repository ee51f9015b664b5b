#include "ui/window_end.h"

#include <gtest/gtest.h>

#include "../levelplay/game_scene_fixture.h"
#include "economy/currency_manager.h"
#include "locale/localized_text.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "ui/rewarded_video.h"

namespace {

struct WinWindow : GameSceneFixture {
  WinWindow() {
    // Reads the flag at each call, so a test can change videoReady after the fixture is built.
    RewardedVideo::SetReadyQuery([this] { return videoReady; });
  }
  // The query holds a pointer to this fixture, so it must not outlive it.
  ~WinWindow() override { RewardedVideo::SetReadyQuery(nullptr); }
  bool videoReady = true;

  // Opens the win window over a run that earned `stars`, on a level whose best was `recorded`.
  WindowEnd& Open(int stars, int recorded,
                  GameSheduler::GameMode mode = GameSheduler::GameMode::Arcade) {
    Load(Square(), 2, 0, Line::Dir::Counterclockwise, mode);
    Frame();
    GameSheduler::CurrentLevelParams.Stars = recorded;
    // Indexed by star count, so `stars` must lie in 0 to 3: 2 stars take a share of 0.75. The
    // expectation below confirms that the share maps back to the same count.
    const float share[] = {0.0f, 0.45f, 0.75f, 1.0f};
    G().Progress->Progress = share[stars];
    EXPECT_EQ(G().Progress->GetStarForLevel(), stars);
    WindowEnd& w = *G().WinWindow;
    w.SetOpenByEvent();
    w.OpenWindow();
    return w;
  }
  static int ShownStars(const WindowEnd& w) {
    int n = 0;
    for (auto* s : w.ActiveStars) n += s->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace

TEST_F(WinWindow, TheExtraStarIsOfferedOnlyWhenTheRunEqualsABestBelowThree) {
  struct Case {
    const char* name;
    int stars, recorded;
    bool ready;
    int recordedAfter;
    bool offered;
    const char* heading;
  } cases[] = {
      {"2 on a best of 3", 2, 3, true, 3, false, "Window.Win.Title2"},
      {"2 on a best of 1", 2, 1, true, 2, true, "Window.Win.Title2"},
      {"2 on a best of 2", 2, 2, true, 2, true, "Window.Win.Title2"},
      {"3 stars", 3, 0, true, 3, false, "Window.Win.Title3"},
      {"1 star", 1, 0, true, 1, true, "Window.Win.Title"},
      {"no video ready", 2, 1, false, 2, false, "Window.Win.Title2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    videoReady = c.ready;
    WindowEnd& w = Open(c.stars, c.recorded);
    EXPECT_EQ(w.StarValue, c.stars);
    EXPECT_EQ(ShownStars(w), c.stars);
    EXPECT_EQ(GameSheduler::CurrentLevelParams.Stars, c.recordedAfter);
    EXPECT_EQ(w.AddStarButton->activeSelf(), c.offered);
    EXPECT_FALSE(w.CoinsPanel->activeSelf()) << "no coins collected";
    ASSERT_NE(w.Heading, nullptr);
    EXPECT_EQ(w.Heading->key, c.heading);
  }
}

TEST_F(WinWindow, GrantingTheExtraStarStoresItShowsItAndWithdrawsTheOffer) {
  WindowEnd& w = Open(2, 1, GameSheduler::GameMode::Extra);
  ASSERT_TRUE(w.AddStarButton->activeSelf());
  w.AddStar();  // the video is granted at once for now
  EXPECT_EQ(w.StarValue, 3);
  EXPECT_EQ(ShownStars(w), 3);
  EXPECT_EQ(GameSheduler::CurrentLevelParams.Stars, 3);
  EXPECT_EQ(prefs.GetInt("PurchaseLevelKeeper.Progress.Test", 0), 3);
  EXPECT_FALSE(w.AddStarButton->activeSelf());
  EXPECT_EQ(w.Heading->key, "Window.Win.Title3") << "the heading follows the added star";
  // Closed, the window no longer listens for the reward.
  w.CloseWindowWithAnimation();
  GameSheduler::CurrentLevelParams.Stars = 1;
  w.AddStar();
  EXPECT_EQ(w.StarValue, 3);
  EXPECT_EQ(GameSheduler::CurrentLevelParams.Stars, 1);
}

// Home after three stars offers to double the run's coins, but only when there are some: with
// none it goes straight home, never offering to double 0.
TEST_F(WinWindow, HomeLoadsTheMenuUnlessThereAreRunCoinsToDouble) {
  int menus = 0;
  engine.RegisterScene("Menu", [&](platform::Scene&) { ++menus; });
  for (int coins : {0, 7}) {
    SCOPED_TRACE(std::to_string(coins) + " run coins");
    menus = 0;
    WindowEnd& w = Open(3, 0);
    ASSERT_NE(w.CoinsWindow, nullptr);
    const platform::Ref<Window> offer(w.CoinsWindow);  // gone with the scene when home loads
    CurrencyManager::ClearCurrency(CurrencyType::Temporary);
    CurrencyManager::AddCurrency(CurrencyType::Temporary, coins);
    w.Home();
    EXPECT_EQ(offer && offer->gameObject()->activeSelf(), coins > 0);
    Frame();  // (with no video to show here, the offer itself then gives up and goes home)
    EXPECT_EQ(menus, 1);
    ASSERT_NE(engine.activeScene(), nullptr);
    EXPECT_EQ(engine.activeScene()->name(), "Menu");
    CurrencyManager::ClearCurrency(CurrencyType::Temporary);
  }
}
