/*
 * Checks how a share of progress becomes stars, how the star thresholds depend on level and mode,
 * and how single steps add up to the way covered.
 */
#include "levelplay/progress_control.h"

#include "game_scene_fixture.h"

TEST(Stars, FromTheThresholds) {
  const std::vector<float> r{0.3f, 0.6f, 0.9f};
  // A threshold must be exceeded, not just reached: 0.6 still gives one star and 0.61 gives two.
  // One star is the least, even for a share of 0, while NaN answers -1.
  const std::pair<float, int> cases[] = {{0.0f, 1},  {0.1f, 1}, {0.3f, 1},  {0.6f, 1},
                                         {0.61f, 2}, {0.9f, 2}, {0.91f, 3}, {1.0f, 3}};
  for (auto [share, stars] : cases) EXPECT_EQ(ProgressControl::StarsFor(share, r), stars) << share;
  EXPECT_EQ(ProgressControl::StarsFor(std::nanf(""), r), -1);
}

using HarderLevels = GameSceneFixture;

TEST_F(HarderLevels, TheThirdThresholdRisesFromMainLevelIndexNine) {
  struct Case {
    int level;
    GameSheduler::GameMode mode;
    float third;
  };
  const Case cases[] = {{8, GameSheduler::GameMode::Arcade, 0.9f},
                        {9, GameSheduler::GameMode::Arcade, 0.95f},
                        {20, GameSheduler::GameMode::Arcade, 0.95f},
                        {9, GameSheduler::GameMode::Extra, 0.9f}};
  for (const Case& c : cases) {
    Load(Square(), c.level, 0, Line::Dir::Counterclockwise, c.mode);
    Frame();
    EXPECT_FLOAT_EQ(G().Progress->Rates()[2], c.third) << c.level;
    engine.UnloadAll();
  }
}

TEST(WayShare, FirstLevelScalesJumpsAndNearlyDoneShowsDone) {
  GameSheduler::CurrentLevel = 0;
  ProgressControl p;
  p.SetMaxWayProgress(100);
  p.SetWayProgress(0.1f);
  p.SetWayProgress(0.1f);
  p.SetWayProgress(0.3f);
  // On level 0 the two steps of 0.1 count as they are, but 0.3 counts as 0.3 × 1.8 = 0.54.
  EXPECT_NEAR(p.CurrentWay, 0.1f + 0.1f + 0.54f, 1e-5f);
  p.SetWayProgress(6);
  EXPECT_NEAR(p.CurrentWay, 6.74f, 1e-4f) << "6 or more is never scaled";
  GameSheduler::CurrentLevel = 3;
  ProgressControl q;
  q.SetMaxWayProgress(10);
  q.SetWayProgress(9.85f);
  // 9.85 of 10 is 0.985 and shows as 1. Taking 0.05 back leaves 9.8, shown as 0.98.
  EXPECT_EQ(q.GetProgressWayInPercent(), 1.0f);
  q.DecrementProgress(0.05f);
  EXPECT_NEAR(q.GetProgressWayInPercent(), 0.98f, 1e-5f) << "no rounding on the way back";
}
