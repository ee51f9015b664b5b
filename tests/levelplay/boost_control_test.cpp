#include "levelplay/boost_control.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "levelplay/boost_effect_controller.h"
#include "platform/ads.h"
#include "platform/transform.h"

namespace {

struct Boost : GameSceneFixture {
  BoostControl& B() { return *BoostControl::instance; }
  void Start() {
    Load(Dodecagon());
    Press();  // the first press starts the dot
  }
  int CountScore(const char* zone) const {
    int n = 0;
    for (auto& e : events)
      if (e.find("\"type\":\"score\"") != std::string::npos &&
          e.find(std::string("\"zone\":\"") + zone + "\"") != std::string::npos)
        ++n;
    return n;
  }
};

TEST_F(Boost, FiveAcceptedTapsChargeItAndASixthKeepsTheChargeFull) {
  Start();
  EXPECT_FALSE(B().ButtonUsable());
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  EXPECT_EQ(B().PointsToReloadStatic, 4);
  EXPECT_FALSE(B().ButtonUsable());
  ASSERT_TRUE(TapIn(Zones::ZonesType::Orange));
  EXPECT_EQ(B().PointsToReloadStatic, 5);
  EXPECT_TRUE(B().ButtonUsable());
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  EXPECT_EQ(B().PointsToReloadStatic, 5);
  // The charge ring catches up with the charge.
  RunFor(0.6);
  EXPECT_FLOAT_EQ(B().Fill(), 1.0f);
}

TEST_F(Boost, ASpeedRunDoublesTheSpeedTapsThreeGreensAndSlowsBack) {
  Start();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(TapIn(Zones::ZonesType::Orange));
  RunFor(0.5);
  const float normal = Dot().GetSpeed();
  const int greensBefore = CountScore("Green");
  ASSERT_TRUE(B().ButtonUsable());
  B().OnButton();
  EXPECT_TRUE(BoostControl::isSpeedRunActive);
  EXPECT_FALSE(B().ButtonUsable());
  EXPECT_EQ(B().PointsToReloadStatic, 0);
  RunFor(0.5);
  EXPECT_NEAR(Dot().GetSpeed(), 2 * normal, 0.05f * normal);
  // The player's presses are ignored during the run.
  Press();
  EXPECT_EQ(Count("\"result\":\"blocked\""), 1);
  ASSERT_TRUE(RunUntil([&] { return !BoostControl::isSpeedRunActive; }, 20));
  EXPECT_EQ(CountScore("Green") - greensBefore, 3);
  EXPECT_FALSE(LoseWindowOpen());
  RunFor(0.5);
  EXPECT_NEAR(Dot().GetSpeed(), normal, 0.05f * normal);
  // Charged again only by taps: the button waits for five of them.
  EXPECT_FALSE(B().ButtonUsable());
  ASSERT_TRUE(TapIn(Zones::ZonesType::Green));
  EXPECT_EQ(B().PointsToReloadStatic, 1);
  // The streaks fade back out.
  EXPECT_TRUE(RunUntil([] { return BoostEffectController::instance->TintColor().a == 0.0f; }, 3));
}

TEST_F(Boost, TheVideoFillsTheChargeButTheButtonWaitsForTheNextRefresh) {
  platform::LocalVideoAds::Instance().Configure({.secondaryReady = true});
  Load(Dodecagon());
  // Before the first press the button offers the video.
  EXPECT_TRUE(B().AdsIcon->activeSelf());
  EXPECT_TRUE(B().ButtonUsable());
  B().OnButton();
  // The video plays to its end before the reward arrives.
  ASSERT_TRUE(RunUntil([&] { return B().PointsToReloadStatic == B().PointsToReload; }, 60));
  EXPECT_TRUE(B().BoostIcon->activeSelf());
  EXPECT_FALSE(B().AdsIcon->activeSelf());
  EXPECT_FALSE(B().ButtonUsable());
  Press();  // the start of the run refreshes the button
  EXPECT_TRUE(B().ButtonUsable());
  platform::LocalVideoAds::Instance().Configure({});
}

TEST_F(Boost, OtherRewardsLeaveTheChargeAlone) {
  Start();
  RewardAds::ShowReward(RewardKind::StarInWin);
  RewardAds::ShowReward(RewardKind::Continue);
  EXPECT_EQ(B().PointsToReloadStatic, 0);
}

TEST_F(Boost, TheFirstPressSwapsTheVideoIconForTheBolt) {
  Load(Dodecagon());
  Press();
  EXPECT_TRUE(B().BoostIcon->activeSelf());
  EXPECT_FALSE(B().AdsIcon->activeSelf());
  EXPECT_FALSE(B().ButtonUsable());  // nothing charged yet
}

}  // namespace
