// The reward dispatcher over both networks of the local video network: every index raises its
// events and analytics name, closing early and skipping, no video at all, the request extras.
#include "ads/reward_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/google_ads.h"
#include "ads/local_video_screen.h"
#include "ads/secondary_video_ads.h"
#include "core/log.h"
#include "economy/energy_manager.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "menu/load_scene_override.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "scenes/economy_setup.h"

namespace {

// Which of the two networks has a video ready; the fixture's Use gives one to that network only.
enum class Net { Primary, Secondary };

// Loads a small "Level" scene whose reward listeners write into heard, so a test can compare the
// exact order of events. Tests pick a network and an outcome with Use, call ShowReward, then run
// frames for whatever is delivered later. Without EnsureEconomy there is no clip screen, and a
// video reaches its outcome without being played out.
struct Rewards : ::testing::Test {
  platform::Engine engine;
  platform::PreferenceStore prefs;
  platform::Device device;
  std::vector<std::string> heard;  // events in the order raised
  std::vector<std::string> log;
  core::Log::Sink savedSink;

  Rewards() {
    engine.services().Set<platform::PreferenceStore>(&prefs);
    engine.services().Set<platform::Device>(&device);
    savedSink =
        core::Log::SetSink([this](core::LogLevel, std::string_view l) { log.emplace_back(l); });
    // Levels count from 0 here, which is why the expected analytics names say Level_12.
    GameSheduler::CurrentLevel = 11;
    engine.RegisterScene("Menu", [](platform::Scene&) {});
    // The builder runs on every load of the scene, so tests that load "Level" again get a new
    // RewardAds with the same listeners attached.
    engine.RegisterScene("Level", [this](platform::Scene& s) {
      RewardAds* ads = scenes::AddRewardServices(s.engine());
      // The plain events carry no argument and record a fixed word; the indexed ones pass their
      // analytics name, which is recorded as it comes.
      auto note = [this](const char* what) { return [this, what] { heard.emplace_back(what); }; };
      auto name = [this](const std::string& n) { heard.push_back(n); };
      ads->commonCalback.Add(note("common"));
      ads->pointRespawn.Add(note("pointRespawn"));
      ads->addStarGame.Add(note("addStarGame"));
      ads->addStarMenu.Add(note("addStarMenu"));
      ads->openSkin.Add(note("openSkin"));
      ads->doubleCoins.Add(note("doubleCoins"));
      ads->pointRespawnIndexed.Add(name);
      ads->addStarIndexed.Add(name);
      ads->openSkinIndexed.Add(name);
      ads->doubleCoinsIndexed.Add(name);
      s.engine().BeginBatch();
      // The continue's analytics name depends on the dot's target: with 7 here the expected name
      // ends in Dot_5.
      s.engine().CreateObject("Dot")->AddComponent<PlayerMovement>()->NextPointIndex = 7;
      s.engine().EndBatch();
    });
    LoadSceneOverride::Ensure(engine);
    engine.LoadScene("Level");
    engine.Frame(1.0 / 60);  // the primary wrapper takes the network before its first frame
  }
  ~Rewards() override {
    // The scene goes first, while the services its objects may use are still registered.
    engine.UnloadAll();
    platform::LocalVideoAds::Instance().Configure({});
    engine.services().Clear();
    GameSheduler::CurrentLevel = 0;
    // The sink captures this fixture, so the saved one has to be back before the fixture is gone.
    core::Log::SetSink(savedSink);
  }
  // Configures one network with a video and leaves the other without, so ShowReward can only be
  // served by the chosen one.
  void Use(Net net, platform::VideoEnd outcome = platform::VideoEnd::Finish) {
    platform::VideoAdsSettings s;
    s.primaryLoaded = net == Net::Primary;
    s.secondaryReady = net == Net::Secondary;
    s.outcome = outcome;
    platform::LocalVideoAds::Instance().Configure(s);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  std::string Scene() { return engine.activeScene() ? engine.activeScene()->name() : ""; }
};

TEST_F(Rewards, EveryIndexRaisesItsEventsAndNameOnEitherNetwork) {
  // The position in this table is the numeric value of RewardKind, so the rows must stay in the
  // enum's order. Rows 1 to 3 raise nothing beyond the common event.
  const std::vector<std::vector<std::string>> expected = {
      {"common", "pointRespawn", "Ad_Rewarded_ContinueGame_Level_12_Dot_5"},
      {"common"},
      {"common"},
      {"common"},
      {"common", "addStarGame", "Ad_Rewarded_AddStar_Level_12"},
      {"common", "addStarMenu", "Ad_Rewarded_AddStar_Level_12"},
      {"common", "openSkin"},  // no skins logic here: no skin name to send
      {"common", "doubleCoins", "Ad_Rewarded_DoublePoints_Level_12"},
  };
  for (Net net : {Net::Primary, Net::Secondary}) {
    for (int index = 0; index < 8; ++index) {
      SCOPED_TRACE((net == Net::Primary ? "primary, index " : "secondary, index ") +
                   std::to_string(index));
      Use(net);
      heard.clear();
      RewardAds::ShowReward(static_cast<RewardKind>(index));
      // The secondary network raises its events inside ShowReward, so only the primary needs a
      // frame before the comparison.
      if (net == Net::Primary) {
        EXPECT_TRUE(heard.empty()) << "the primary network's reward waits for the end of the frame";
        Frames(1);
      }
      EXPECT_EQ(heard, expected[static_cast<std::size_t>(index)]);
      // Extra frames give a wrong scene change time to happen before the scene is checked.
      Frames(2);
      EXPECT_EQ(Scene(), "Level");
    }
  }
}

TEST_F(Rewards, ClosingAContinueOrADoublingEarlyEndsTheRunOtherVideosJustClose) {
  struct Case {
    Net net;
    RewardKind kind;
    const char* scene;
  } cases[] = {{Net::Primary, RewardKind::Continue, "Menu"},
               {Net::Primary, RewardKind::DoubledCoins, "Menu"},
               {Net::Primary, RewardKind::Skin, "Level"},
               {Net::Secondary, RewardKind::DoubledCoins, "Menu"},
               {Net::Secondary, RewardKind::Continue, "Menu"},
               {Net::Secondary, RewardKind::StarInWin, "Level"}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.net == Net::Primary ? "primary " : "secondary ") +
                 std::to_string(RewardNumber(c.kind)));
    // An earlier case may have ended in "Menu", so each one starts from a freshly loaded level.
    engine.LoadScene("Level");
    Frames(1);
    Use(c.net, platform::VideoEnd::Skip);
    heard.clear();
    RewardAds::ShowReward(c.kind);
    // Leaves time for the scene change that follows a skipped continue or doubling.
    Frames(2);
    EXPECT_TRUE(heard.empty()) << "no reward";
    EXPECT_EQ(Scene(), c.scene);
  }
}

TEST_F(Rewards, AFailedSecondShowStillRewardsAndNoVideoShowsTheToastOnly) {
  // A show that fails on the secondary network counts as watched: the same three events arrive as
  // after a finished video, along with a log line.
  Use(Net::Secondary, platform::VideoEnd::Fail);
  RewardAds::ShowReward(RewardKind::StarInWin);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"common", "addStarGame", "Ad_Rewarded_AddStar_Level_12"}));
  EXPECT_NE(std::find(log.begin(), log.end(), "Ad Failed"), log.end());

  // Default settings leave both networks without a video, so the second half must end in a toast
  // and no events.
  platform::LocalVideoAds::Instance().Configure({});
  heard.clear();
  EXPECT_FALSE(SecondaryVideoAds::RewardAdsIsReady());
  RewardAds::ShowReward(RewardKind::StarInWin);
  Frames(2);
  EXPECT_TRUE(heard.empty());
  const platform::DeviceToast* toast = device.CurrentToast(0);
  ASSERT_TRUE(toast);
  EXPECT_FALSE(toast->text.empty());
}

TEST_F(Rewards, PrimaryRequestsCarryTheTestDevicesAndTheConsentChoice) {
  // The stored choice and the request extra are opposites: 1 for personalized ads sends npa "0",
  // and 0 sends "1".
  for (int allowed : {1, 0}) {
    prefs.SetInt("PersonalizedAds_SaveKey", allowed);
    Use(Net::Primary);
    RewardAds::ShowReward(RewardKind::Energy);
    Frames(3);  // the close asks for the next video one frame later
    const platform::AdRequest& r = platform::LocalVideoAds::Instance().LastRequest();
    EXPECT_EQ(r.testDevices.size(), 4u);
    for (const auto& id : r.testDevices) EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(r.Extra("npa"), allowed ? "0" : "1");
    EXPECT_TRUE(platform::LocalVideoAds::Instance().IsLoaded()) << "the next video is loaded";
  }
}

TEST_F(Rewards, TheEnergyWindowsVideoRefillsEnergyAndNoOtherDoes) {
  scenes::EnsureEconomy(engine);
  EnergyManager* energy = EnergyManager::instance.get();
  ASSERT_TRUE(energy);
  // Energy is lowered first, so that a refill, or the lack of one, can be seen in the number.
  energy->DecrementEnergy(3);
  const int low = energy->GetEnergy();
  Use(Net::Secondary);
  RewardAds::ShowReward(RewardKind::StarInWin);
  // Six seconds of frames at 60 per second, longer than the clip takes with the settings made by
  // Use.
  Frames(6 * 60);  // the clip screen plays it out
  // The star reward did arrive, with its common event, its own event and its name, so unchanged
  // energy is not due to a missing reward.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(energy->GetEnergy(), low);
  RewardAds::ShowReward(RewardKind::Energy);
  Frames(6 * 60);
  EXPECT_EQ(energy->GetEnergy(), energy->EnergyMaximum);
}

TEST_F(Rewards, TheClipPlaysOnRealTimeAndItsCloseButtonSkips) {
  scenes::EnsureEconomy(engine);  // the clip screen
  ASSERT_TRUE(engine.services().Get<LocalVideoScreen>());
  platform::VideoAdsSettings s;
  s.secondaryReady = true;
  s.clipSeconds = 2;
  platform::LocalVideoAds::Instance().Configure(s);
  // Starts from a running clock, so both the stop during the clip and the return to 1 afterwards
  // can be observed.
  engine.time().timeScale = 1;
  RewardAds::ShowReward(RewardKind::StarInWin);
  EXPECT_TRUE(engine.services().Get<LocalVideoScreen>()->Playing());
  EXPECT_EQ(engine.time().timeScale, 0) << "the game stands still behind the clip";
  // One second of frames, half of the two-second clip, so nothing may be rewarded yet.
  Frames(60);
  EXPECT_TRUE(heard.empty());
  // Brings the total to 122 frames, just over two seconds; the two spare frames allow for rounding
  // in the summed frame times.
  Frames(62);
  EXPECT_EQ(heard.size(), 3u) << "rewarded after two seconds";
  EXPECT_EQ(engine.time().timeScale, 1);

  heard.clear();
  RewardAds::ShowReward(RewardKind::StarInWin);
  Frames(10);
  // Ten frames in, the clip is far from its end, so closing it counts as a skip.
  engine.services().Get<LocalVideoScreen>()->Close();
  EXPECT_FALSE(engine.services().Get<LocalVideoScreen>()->Playing());
  Frames(2);
  EXPECT_TRUE(heard.empty()) << "closed early: skipped, no reward";
}

}  // namespace

namespace {

TEST_F(Rewards, TappingThePrimaryClipLeavesAndReloadsTheScene) {
  scenes::EnsureEconomy(engine);  // the clip screen: the clip stays up until it ends
  platform::VideoAdsSettings s;
  s.primaryLoaded = true;
  platform::LocalVideoAds::Instance().Configure(s);
  int builds = 0;
  // Added after the fixture has loaded "Level" once, so the counter sees only the reload caused by
  // leaving.
  const auto id =
      engine.sceneLoaded.Add([&](platform::Scene& sc) { builds += sc.name() == "Level" ? 1 : 0; });
  RewardAds::ShowReward(RewardKind::StarInWin);
  ASSERT_TRUE(platform::LocalVideoAds::Instance().Showing());
  // Stands for the player tapping through to the advertised page while the clip is still up.
  platform::LocalVideoAds::Instance().LeaveApplication();
  Frames(2);
  EXPECT_NE(std::find(log.begin(), log.end(), "Leave"), log.end());
  EXPECT_EQ(builds, 1) << "the active scene is loaded again";
  // The listener holds a reference to the local counter, so it must be gone before this function
  // returns and the fixture unloads.
  engine.sceneLoaded.Remove(id);
}

}  // namespace
