/*
 * Plays runs of the Game scene on tiny levels and checks what GameSheduler decides: which taps
 * lose, when the finish opens, how winning and losing shut each other out, what a continue
 * restores and where stars are stored. A run usually goes through Load, which fills the static
 * level state before loading the scene, then a first Press that starts the dot, then TapIn and
 * RunUntil to step frames to the moment of interest. Outcomes are read from the scene's objects,
 * the preference store and the recorded event stream.
 */
#include "levelplay/game_sheduler.h"

#include "economy/energy_manager.h"
#include "game_scene_fixture.h"
#include "levelplay/finish_line.h"
#include "levelplay/finish_point.h"
#include "levelplay/line.h"
#include "levelplay/zone_control.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "platform/transform.h"
#include "ui/pause_window.h"
#include "ui/rewarded_video.h"

namespace {

using Z = Zones::ZonesType;
using GameScene = GameSceneFixture;

TEST_F(GameScene, PassingACheckpointUntappedLosesOnLeavingTheRedZone) {
  Load(Square());
  Press();  // starts the dot
  ASSERT_TRUE(RunUntil([&] { return G().AfterLoseDelay; }));
  const glm::vec3 pos = Dot().transform().position();
  // Checkpoint 1 of the square is at (4, 0). The loss may be noticed a little after the edge is
  // crossed, so distances from 0.37 to 0.49 pass.
  EXPECT_NEAR(glm::length(glm::vec2(pos) - glm::vec2(4, 0)), 0.38f + 0.05f, 0.06f)
      << "the exit of the red zone";
  EXPECT_TRUE(Dot().isDeathWithoutTap);
  EXPECT_EQ(Dot().NextPointIndex, 1) << "still aiming at the missed checkpoint";

  int loseLevel = 0, losePoint = 0;
  // Subscribed between the request and the death, so the values come from this loss. loseLevel
  // starts at 0, so reading 3 later also proves that the event fired; Load's default level index
  // is 2 and the event counts from one.
  G().LoseEvent.Add([&](int l, int p) { loseLevel = l, losePoint = p; });
  const double requested = engine.time().time;
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 10));
  EXPECT_GE(engine.time().time - requested, 2.2 - 1e-6) << "0.2 s to the death, 2 s to the window";
  EXPECT_EQ(engine.time().timeScale, 0) << "the open window holds game time";
  EXPECT_EQ(loseLevel, 3);
  EXPECT_EQ(losePoint, 0);
  // Comparing the whole list checks the order as well, and that nothing else was sent.
  EXPECT_EQ(Analytics(),
            (std::vector<std::string>{"Event_Lose_Level_3", "Event_Lose_Level_3_Dot_-1"}))
      << "next anchor 1: the dot index is 1 - 2, not wrapped";
  EXPECT_EQ(Count("\"loss_stage\""), 2);
}

TEST_F(GameScene, ASecondTapAtOneCheckpointLosesAtOnce) {
  Load(Square());
  Press();
  ASSERT_TRUE(TapIn(Z::Green));
  EXPECT_FALSE(G().AfterLoseDelay);
  EXPECT_EQ(Dot().TapCounter, 1);
  // Press runs a single frame, so this tap arrives while TapCounter is still 1 for the same
  // checkpoint. The first tap already moved the target from 1 to 2.
  Press();
  EXPECT_TRUE(G().AfterLoseDelay);
  EXPECT_TRUE(Dot().isDeathWithTap);
  EXPECT_EQ(Dot().NextPointIndex, 2) << "the second tap does not turn the dot";
  EXPECT_FLOAT_EQ(G().Score, 15);
}

TEST_F(GameScene, ATapOutsideEveryZoneTurnsTheDotAndLoses) {
  Load(Square());
  Press();
  RunFor(0.5);
  // Guards the setup: if half a second brought the dot into a zone, the press below would test a
  // scored tap instead.
  ASSERT_EQ(Dot().CurrentZone, Z::None);
  Press();
  EXPECT_EQ(Dot().NextPointIndex, 2) << "turned first";
  EXPECT_TRUE(G().AfterLoseDelay);
  EXPECT_TRUE(Dot().isDeathWithTap);
  EXPECT_FLOAT_EQ(G().Score, 0);
}

TEST_F(GameScene, FirstMainLevelHasGreenZonesOnlyAndForgivesTapsOutsideThem) {
  Load(Square(), /*levelIndex=*/0);
  // The needle includes both braces of the zones object, so an extra zone beside Green would break
  // the match.
  ASSERT_EQ(Count("\"zones\":{\"Green\":0.15}"), 1) << events.front();
  Press();
  RunFor(0.5);
  Press();  // outside every zone: nothing happens
  EXPECT_EQ(Dot().NextPointIndex, 1);
  EXPECT_FALSE(G().AfterLoseDelay);
  // Waits for the zone to be entered first, so the loss that follows can be tied to leaving it.
  ASSERT_TRUE(RunUntil([&] { return Dot().CurrentZone == Z::Green; }));
  ASSERT_TRUE(RunUntil([&] { return G().AfterLoseDelay; }))
      << "leaving the green zone untapped loses";
  EXPECT_TRUE(Dot().isDeathWithoutTap);
}

TEST_F(GameScene, FirstMainLevelGreenTapScores) {
  Load(Square(), 0);
  Press();
  ASSERT_TRUE(TapIn(Z::Green));
  EXPECT_EQ(Dot().NextPointIndex, 2);
  EXPECT_FLOAT_EQ(G().Score, 15);
}

// The finish opens at the first scored tap that brings the share to a quarter, in both scorings.
TEST_F(GameScene, FinishOpensAtTheFirstTapReachingAQuarter) {
  struct Case {
    bool old;
    std::vector<Z> taps;
    int opensAt;  // tap number, 1-based
  };
  const Case cases[] = {
      {false, {Z::Red, Z::Red}, 2},     // 7.5 then 15 of 60
      {false, {Z::Orange, Z::Red}, 2},  // 12.9 is below 15 of 60
      {false, {Z::Green}, 1},           // exactly a quarter
      {false, {Z::None, Z::Green}, 2},  // a miss scores nothing
      {true, {Z::Red, Z::Orange}, 2},   // 1 then 3 of 12
      {true, {Z::Green}, 1},            // 3 of 12
      {true, {Z::Red, Z::Red, Z::Red}, 3},
  };
  for (const Case& c : cases) {
    // Anchor 0 is the start, which leaves four checkpoints. At 15 points for a green the maximum
    // is 60, and at 3 points in the old scoring it is 12, so one green is a quarter in both.
    Load({{0, 0}, {4, 0}, {6, 3}, {4, 6}, {0, 5}});  // four checkpoints
    GameSheduler::OldScoreSystemStatic = c.old;
    GameSheduler::SetMaxScore(c.old ? 12 : 60);
    ASSERT_EQ(G().MaxScore, c.old ? 12 : 60);
    auto* gate = G().Line->FinishLine;
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
      // Scores are added directly, without moving the dot, so a case can use any sequence of
      // zones, a miss included.
      GameSheduler::AddScore(c.taps[i]);
      // Checked after each tap, which catches a finish that opens early as well as one that opens
      // late. Orange then Red gives 12.9, still closed, then 20.4, open.
      EXPECT_EQ(G().Rotated, static_cast<int>(i) + 1 >= c.opensAt)
          << "old " << c.old << " tap " << i + 1;
    }
    EXPECT_TRUE(FinishPoint::instance->GetComponent<platform::BoxCollider2D>()->enabled());
    EXPECT_TRUE(G().FinishLine->Active);
    // Two unit quaternions holding the same rotation have a dot product of 1.
    EXPECT_NEAR(glm::dot(gate->transform().rotation(), G().Line->FinishRotation), 1.0f, 1e-5f);
    // The next case needs a fresh scene whose finish is still closed.
    engine.UnloadAll();
  }
}

TEST_F(GameScene, FinishPointStartsDisabledAndGateAimsAtTheFirstLeg) {
  Load(Square());
  auto* box = FinishPoint::instance->GetComponent<platform::BoxCollider2D>();
  EXPECT_FALSE(box->enabled());
  const glm::vec3 up = G().Line->FinishLine->transform().up();
  EXPECT_NEAR(up.x, 1, 1e-5f) << "counterclockwise from anchor 0: towards anchor 1";
  G().Line->RotateFinish();
  EXPECT_NEAR(G().Line->FinishLine->transform().up().y, 1, 1e-5f) << "then back towards anchor 3";
}

TEST_F(GameScene, WinAndLossRequestsExcludeEachOther) {
  Load(Square());
  Press();
  GameSheduler::SetWin();
  EXPECT_TRUE(G().isWin);
  GameSheduler::SetLose();
  EXPECT_FALSE(G().AfterLoseDelay) << "a won run is never lost";

  // A won run refuses a loss, so the other order needs a new scene. Events are cleared after the
  // unload, so the count below covers the second run alone.
  engine.UnloadAll();
  events.clear();
  Load(Square());
  Press();
  GameSheduler::SetLose();
  GameSheduler::SetLose();
  EXPECT_EQ(Count("loss_requested"), 1) << "a second request changes nothing";
  // The death follows its request by 0.2 s; 0.3 s is past it but well before the window opens.
  RunFor(0.3);
  ASSERT_TRUE(G().isLose);
  GameSheduler::SetWin();
  EXPECT_FALSE(G().isWin) << "a dead dot cannot win";
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 10));
  GameSheduler::SetWin();
  EXPECT_FALSE(G().isWin);
}

TEST_F(GameScene, AContinuePutsTheDotBeforeTheFailedCheckpointKeepingScoreAndFinish) {
  RewardedVideo::SetReadyQuery([] { return true; });  // a video is loaded: the continue is offered
  // A failed ASSERT returns from the test at once, so a destructor puts the static query back on
  // that path too.
  struct ResetQuery {
    ~ResetQuery() { RewardedVideo::SetReadyQuery(nullptr); }
  } resetQuery;
  Load(Square());
  EnergyManager* energy = EnergyManager::instance.get();  // the scene's persistent one
  ASSERT_TRUE(energy);
  const int energyBefore = energy->GetEnergy();
  Press();
  ASSERT_TRUE(TapIn(Z::Green));  // checkpoint 1
  ASSERT_TRUE(G().Rotated);
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 20)) << "checkpoint 2 is missed";
  EXPECT_EQ(energy->GetEnergy(), energyBefore - 1);
  EXPECT_TRUE(G().LoseWindow->OfferShown());
  // The fixture grants rewarded videos instantly, so the respawn should come within the few
  // seconds allowed below.
  G().LoseWindow->Ads();
  ASSERT_TRUE(RunUntil([&] { return Count("respawned") == 1; }, 5));
  EXPECT_EQ(glm::vec2(Dot().transform().position()), glm::vec2(4, 0)) << "on checkpoint 1";
  EXPECT_EQ(Dot().NextPointIndex, 2) << "aiming at the failed one";
  EXPECT_EQ(glm::vec2(PlayerMovement::GetPreviousPoint()), glm::vec2(4, 0));
  EXPECT_FLOAT_EQ(G().Score, 15);
  EXPECT_EQ(GameSheduler::CurrentPoint, 1);
  EXPECT_TRUE(G().Rotated);
  EXPECT_FALSE(G().isLose);
  EXPECT_FALSE(Dot().enabled()) << "waits for a press";
  // The same value as after the loss: the continue neither costs energy nor gives it back.
  EXPECT_EQ(energy->GetEnergy(), energyBefore - 1);
  ASSERT_TRUE(Dot().Trail);
  EXPECT_GE(Dot().Trail->positionCount(), Dot().CrossedPointsCount)
      << "the trail is rebuilt through the turns made";

  Press();
  EXPECT_TRUE(Dot().enabled());
  EXPECT_EQ(Dot().NextPointIndex, 2) << "the first press only starts the dot";
  // Checkpoints 2 and 3 remain. With the green from before the loss that makes three greens, so
  // the full three stars show that the continue did not lower the result.
  ASSERT_TRUE(TapIn(Z::Green));
  ASSERT_TRUE(TapIn(Z::Green));
  ASSERT_TRUE(RunUntil([&] { return WinWindowOpen(); }, 20));
  EXPECT_EQ(G().Progress->GetStarForLevel(), 3);

  // After one continue a second loss in the same scene offers none.
  EXPECT_TRUE(G().LoseWindow->isAlredySeen);
}

TEST_F(GameScene, TheBackKeyPausesButNotOverTheLoseWindow) {
  Load(Square());
  Press();
  // The second argument is the back key. The fixture's Frame passes false for it, so this frame is
  // stepped by hand.
  engine.input().BeginFrame({}, true);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(G().PauseWindow->gameObject()->activeSelf());
  G().PauseWindow->CloseWindow();
  EXPECT_FALSE(Dot().enabled()) << "play resumes with the next press";
  EXPECT_EQ(engine.time().timeScale, 1);
  Press();
  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 20));
  engine.input().BeginFrame({}, true);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(G().PauseWindow->gameObject()->activeSelf());
}

TEST_F(GameScene, OnlyTheFirstLevelSceneAfterTheFlagRunsAsTheTutorial) {
  BeginTutorialWindow::IsTutorial = true;
  Load(Square(), 0);
  EXPECT_TRUE(BeginTutorialWindow::IsTutorial);
  EXPECT_EQ(GameSheduler::enterLevelCounter, 1);
  engine.UnloadAll();
  Load(Square(), 0);
  EXPECT_FALSE(BeginTutorialWindow::IsTutorial);
  EXPECT_EQ(prefs.GetInt("FirstEnterLevel"), 1);
}

// Stars reach the catalog and the store, and only ever grow.
struct WinStore : GameSceneFixture {
  // Play and the extra-level test use level index 1, so the catalog has to hold at least two
  // levels.
  void MakeCatalog() {
    MainLevelFiles files;
    for (const char* name : {"A", "B", "C"}) {
      LevelParams p;
      p.Name = name;
      p.Curve = LevelCurveTemplate::Make(name, Square());
      files.Levels.push_back(p);
    }
    LevelCatalogLoader::CreateCatalog(engine, files);
  }
  // Returns the stars won, or -1 when a tap or the win does not come. ASSERT macros need a void
  // function, so failure travels through the return value to the caller's comparison.
  int Play(Z zone) {
    Load(Square(), 1);
    Press();
    for (int i = 0; i < 3; ++i)
      if (!TapIn(zone)) return -1;
    if (!RunUntil([&] { return WinWindowOpen(); }, 20)) return -1;
    // Read before the scene is replaced, since the progress object is reached through the current
    // GameSheduler.
    const int stars = G().Progress->GetStarForLevel();
    engine.LoadScene("Game");  // leave the scene: the catalog stays
    return stars;
  }
};

TEST_F(WinStore, StarsPersistAndOnlyGrow) {
  MakeCatalog();
  ASSERT_TRUE(PellmarLevel::instance);
  EXPECT_EQ(Play(Z::Green), 3);
  EXPECT_EQ(prefs.GetInt("PellmarLevel.Progress.1"), 3);
  EXPECT_EQ(prefs.GetInt("TutorialLevelComplite"), 1);
  EXPECT_EQ(Count("Event_Win_Level_2_Stars_3"), 1);
  // Removed so that a second write would be noticed. Three reds score 7.5 of 15 each, half the
  // maximum, which earns one star.
  prefs.DeleteKey("TutorialLevelComplite");
  EXPECT_EQ(Play(Z::Red), 1);
  EXPECT_EQ(prefs.GetInt("PellmarLevel.Progress.1"), 3) << "the best result stays";
  EXPECT_EQ(PellmarLevel::instance->GetProgress(1), 3);
  EXPECT_FALSE(prefs.HasKey("TutorialLevelComplite")) << "the level already had stars";
}

TEST_F(WinStore, AnExtraLevelStoresItsStarsByName) {
  MakeCatalog();
  Load(Square(), 1, 0, Line::Dir::Counterclockwise, GameSheduler::GameMode::Extra);
  Press();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Z::Orange));
  ASSERT_TRUE(RunUntil([&] { return WinWindowOpen(); }, 20));
  EXPECT_EQ(prefs.GetInt("PurchaseLevelKeeper.Progress.Test"), 2) << "12.9 / 15 = 0.86";
  EXPECT_EQ(prefs.GetInt("TutorialLevelComplite"), 1) << "the stale main level 1 has no stars";
  // The default of -1 comes back only if the key is absent, which separates no entry from a stored
  // 0.
  EXPECT_EQ(prefs.GetInt("PellmarLevel.Progress.1", -1), -1);
}

}  // namespace
