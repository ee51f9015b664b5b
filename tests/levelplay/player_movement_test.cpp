/*
 * Drives the dot through loaded scenes and checks which anchor it aims at, when it starts to move,
 * how its speed settles and what an orange hit leaves behind. The burst stage and the speed of a
 * level are plain functions of their arguments, so they are tested without a scene.
 */
#include "levelplay/player_movement.h"

#include "game_scene_fixture.h"
#include "levelplay/player_speed_control.h"
#include "levelplay/zone_control.h"
#include "platform/transform.h"

namespace {

using Z = Zones::ZonesType;
using DotScene = GameSceneFixture;

TEST_F(DotScene, ClockwiseFiveAnchorsAimsDownTheIndexes) {
  Load({{0, 0}, {4, -1}, {6, 3}, {3, 6}, {-1, 4}}, 2, 0, Line::Dir::Clockwise);
  PlayerMovement& p = *PlayerMovement::instance;
  EXPECT_EQ(p.Clockwise, -1);
  // The start is anchor 0 and the step is -1, so the first aim wraps round to 4 and four more
  // steps count down to 0.
  std::vector<int> aims{p.NextPointIndex};
  for (int i = 0; i < 4; ++i) {
    p.DefineNextStep();
    aims.push_back(p.NextPointIndex);
  }
  EXPECT_EQ(aims, (std::vector<int>{4, 3, 2, 1, 0}));
}

TEST_F(DotScene, TheFirstPressMovesTheDotInItsOwnFrame) {
  Load(Square());
  RunFor(0.2);
  const glm::vec3 before = Dot().transform().position();
  ASSERT_FALSE(Dot().enabled());
  Press();
  EXPECT_TRUE(Dot().enabled());
  EXPECT_GT(glm::length(Dot().transform().position() - before), 1e-4f)
      << "no frame of standing still";
}

TEST_F(DotScene, ATurnAimsFromWhereTheDotIs) {
  Load(Square());
  PlayerMovement& p = *PlayerMovement::instance;
  p.transform().SetPosition(glm::vec3(3, 1, 0));  // off the polygon
  p.DefineNextStep();
  EXPECT_EQ(p.NextPointIndex, 2);
  // From (3,1) to anchor 2 at (4,4) is (1,3). PreviousPoint still becomes the corner (4,0), not
  // the place where the dot stands.
  const glm::vec3 want = glm::normalize(glm::vec3(1, 3, 0));
  EXPECT_NEAR(glm::length(p.Direction - want), 0, 1e-5f);
  EXPECT_EQ(p.PreviousPoint, glm::vec3(4, 0, 0));
}

TEST(DotStages, BurstStagesFollowTheZones) {
  struct Case {
    std::vector<Z> hits;
    int stage;
  };
  // A green adds one up to 3, an orange takes one away but stops at 0, and red or None drops the
  // stage to 0 at once.
  const Case cases[] = {
      {{Z::Green}, 1},
      {{Z::Green, Z::Green, Z::Green}, 3},
      {{Z::Green, Z::Green, Z::Green, Z::Green}, 3},
      {{Z::Green, Z::Green, Z::Green, Z::Orange}, 2},
      {{Z::Green, Z::Green, Z::Red}, 0},
      {{Z::Green, Z::None}, 0},
      {{Z::Orange}, 0},
  };
  for (const Case& c : cases) {
    int s = 0;
    for (Z z : c.hits) s = PlayerMovement::NextStage(s, z);
    EXPECT_EQ(s, c.stage);
  }
}

TEST(DotSpeed, LevelSpeedClimbsToTheMaximumAtLevelStep) {
  const PlayerSpeedControl::Range r{1.8f, 2.8f};
  EXPECT_FLOAT_EQ(PlayerSpeedControl::SpeedFor(0, r, 8), 1.8f);
  // Halfway to level step 8 gives 1.8 + (2.8 - 1.8) × 4 / 8 = 2.3. Levels beyond 8 or below 0 are
  // held at the ends of the range.
  EXPECT_FLOAT_EQ(PlayerSpeedControl::SpeedFor(4, r, 8), 2.3f);
  EXPECT_FLOAT_EQ(PlayerSpeedControl::SpeedFor(8, r, 8), 2.8f);
  EXPECT_FLOAT_EQ(PlayerSpeedControl::SpeedFor(12, r, 8), 2.8f);
  EXPECT_FLOAT_EQ(PlayerSpeedControl::SpeedFor(-3, r, 8), 1.8f);
}

// The ramp's last step lands on the target, so a speed run gives back exactly the speed it took.
TEST_F(DotScene, SpeedRampLandsOnTheTarget) {
  Load(Square(), 8);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(PlayerMovement::instance->GetSpeed(), 2.8f);
}

TEST_F(DotScene, AnOrangeHitDisablesTheCheckpointOnceItsRedZoneIsLeft) {
  Load(Square());
  Press();
  ASSERT_TRUE(TapIn(Z::Orange));
  ZoneControl* cp = PlayerMovement::instance->ZonePoint;
  ASSERT_NE(cp, nullptr);
  EXPECT_TRUE(cp->GetActivated());
  // The tap count falling back to 0 is the sign waited for here; the colliders are checked only
  // after it.
  ASSERT_TRUE(RunUntil([&] { return PlayerMovement::instance->TapCounter == 0; }, 3));
  for (auto* c : cp->Colliders) EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(G().AfterLoseDelay);
  EXPECT_FLOAT_EQ(G().Score, 12.9f);
}

}  // namespace
