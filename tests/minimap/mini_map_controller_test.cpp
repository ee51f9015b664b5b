#include "minimap/mini_map_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../levelplay/game_scene_fixture.h"
#include "minimap/main_mini_map.h"

namespace {

using Z = Zones::ZonesType;
using Points = std::vector<glm::vec3>;

// The controller alone, with the points a run would have recorded.
struct UndoFixture : ::testing::Test {
  platform::Engine engine;
  ProgressControl* progress = nullptr;
  MiniMapController* map = nullptr;
  platform::LineRenderer* trail = nullptr;

  UndoFixture() {
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    GameSheduler::CurrentLevel = 3;
    platform::GameObject* go = engine.CreateObject("Map");
    progress = go->AddComponent<ProgressControl>();
    progress->SetMaxWayProgress(100);
    progress->SetWayProgress(5);
    map = go->AddComponent<MiniMapController>();
    trail = go->AddComponent<platform::LineRenderer>();
    map->Progress = progress;
    map->MapTrail = trail;
  }
  void Recorded(const Points& points) {
    for (const glm::vec3& p : points) {
      map->MapPoints.push_back(p);
      map->Segment.push_back(p);
    }
  }
};

TEST_F(UndoFixture, RespawnsTakeBackTheLegSinceTheLastCheckpointAndItsStraightWay) {
  Recorded({{0, 0, 0}, {1, 0, 0}});
  MiniMapController::ClearSegment();
  Recorded({{2, 0, 0}, {3, 0, 0}, {3, 2, 0}});
  MiniMapController::Undo();
  EXPECT_EQ(map->MapPoints, (Points{{0, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(trail->positions(), map->MapPoints);
  EXPECT_NEAR(progress->CurrentWay, 5 - glm::sqrt(5.0f), 1e-5f)
      << "from (2, 0) to (3, 2) in a straight line";

  // A second respawn before the next checkpoint: the segment still holds the first leg, so the
  // way taken back runs from its first point to the newest one.
  Recorded({{2.5f, 0, 0}, {4, 0, 0}});
  MiniMapController::Undo();
  EXPECT_EQ(map->MapPoints, (Points{{0, 0, 0}, {1, 0, 0}}));
  EXPECT_NEAR(progress->CurrentWay, 5 - glm::sqrt(5.0f) - 2, 1e-5f);
}

TEST_F(UndoFixture, ASinglePointTakesNoWayAndWithoutAnInstanceNothingHappens) {
  Recorded({{1, 1, 0}});
  MiniMapController::Undo();
  EXPECT_TRUE(map->MapPoints.empty());
  EXPECT_FLOAT_EQ(progress->CurrentWay, 5);
  engine.DestroyImmediate(map->gameObject());
  MiniMapController::Undo();
  MiniMapController::ClearSegment();
}

struct MiniMapRun : GameSceneFixture {
  MainMiniMap& Map() { return *G().Map; }
  MiniMapController& Trail() { return *MiniMapController::instance; }
  glm::vec2 LineEnd() { return glm::vec2(Map().Line->positions().back()); }
  bool OnLine(const glm::vec3& p) {
    const auto& line = Map().Line->positions();
    return std::find(line.begin(), line.end(), p) != line.end();
  }
  // The way counts from the dot's first placed step on, so the line trails it by a frame or two.
  static constexpr float kLag = 0.1f;
};

TEST_F(MiniMapRun, TheLineEndsAtTheDotBetweenAnchorsAndTheUndoTakesBackTheFailedLeg) {
  Load(Square());
  Press();
  RunFor(0.5);
  ASSERT_GT(Map().Line->positionCount(), 1);
  EXPECT_LT(glm::distance(LineEnd(), glm::vec2(Dot().transform().position())), kLag)
      << "on the first leg";
  EXPECT_TRUE(Map().PlayerIcon->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Trail().MapPoints.empty()) << "points are recorded while the dot runs";
  EXPECT_EQ(Trail().MapTrail->positions(), Trail().MapPoints) << "and shown";

  ASSERT_TRUE(TapIn(Z::Green));  // checkpoint 1, (4, 0)
  const Points kept = Trail().MapPoints;
  RunFor(0.4);
  EXPECT_TRUE(OnLine(glm::vec3(4, 0, 0))) << "the body runs through the scored anchor";
  EXPECT_FALSE(OnLine(glm::vec3(4, 4, 0)));
  EXPECT_LT(glm::distance(LineEnd(), glm::vec2(Dot().transform().position())), kLag)
      << "on the second leg";

  ASSERT_TRUE(RunUntil([&] { return LoseWindowOpen(); }, 20)) << "checkpoint 2 is missed";
  ASSERT_GT(Trail().MapPoints.size(), kept.size());
  const Points failed = Trail().Segment;
  const float wayAtLoss = G().Progress->CurrentWay;
  G().LoseWindow->Ads();
  ASSERT_TRUE(RunUntil([&] { return Count("respawned") == 1; }, 5));
  RunFor(0.5);  // the dot waits for a press: no way is measured meanwhile
  EXPECT_EQ(Trail().MapPoints, kept) << "the failed leg's points are gone";
  EXPECT_NEAR(G().Progress->CurrentWay, wayAtLoss - glm::distance(failed.front(), failed.back()),
              1e-4f);
  // The straight distance falls a little short of the way round the missed corner, so the line
  // ends a little way up the failed leg.
  EXPECT_FALSE(OnLine(glm::vec3(4, 4, 0)));
  EXPECT_NEAR(LineEnd().x, 4, 1e-4f);
  EXPECT_LT(LineEnd().y, 1.0f);
}

TEST_F(MiniMapRun, TheMapIsClosedAtTheFinish) {
  Load(Square());
  Press();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapIn(Z::Green)) << "checkpoint " << i + 1;
  ASSERT_TRUE(RunUntil([&] { return G().isWin; }, 20));
  RunFor(0.2);
  EXPECT_FLOAT_EQ(G().Progress->GetProgressWayInPercent(), 1.0f);
  EXPECT_TRUE(Map().Line->loop);
  for (const glm::vec3& anchor : Points{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}})
    EXPECT_TRUE(OnLine(anchor));
  EXPECT_FALSE(Map().PlayerIcon->gameObject()->activeSelf());
  ASSERT_NE(Trail().MapTrail, nullptr);
  EXPECT_TRUE(Trail().MapTrail->loop);
  EXPECT_EQ(Trail().MapTrail->positions(), (Points{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}));
}

}  // namespace
