/*
 * Checks what Line builds from a list of anchors: checkpoints, finish and maximum score. The list
 * of checkpoints keeps one slot per anchor, with null at the start, so an anchor index can be used
 * on it directly.
 */
#include "levelplay/line.h"

#include "game_scene_fixture.h"
#include "levelplay/zone_control.h"

using LevelLine = GameSceneFixture;

TEST_F(LevelLine, CheckpointsOnEveryAnchorButTheStart) {
  Load({{0, 0}, {4, -1}, {6, 3}, {3, 6}, {-1, 4}}, 2, /*start=*/2);
  const auto& zp = G().Line->GetZonePoints();
  ASSERT_EQ(zp.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(zp[static_cast<std::size_t>(i)] != nullptr, i != 2) << i;
  EXPECT_EQ(zp[3]->GetComponent<ZoneControl>()->AnchorIndex, 3);
  EXPECT_EQ(G().MaxScore, 60);
  EXPECT_EQ(glm::vec2(G().Line->FinishLine->transform().position()), glm::vec2(6, 3));
  auto rings = zp[0]->GetComponentsInChildren<Zones>();
  ASSERT_EQ(rings.size(), 3u);
  EXPECT_EQ(rings[0]->Type, Zones::ZonesType::Red);
}

TEST_F(LevelLine, OldScoringMaximum) {
  Load({{0, 0}, {4, -1}, {6, 3}, {3, 6}, {-1, 4}}, 2, 2);
  GameSheduler::OldScoreSystemStatic = true;
  // The maximum is worked out in SetCurve, so it must run again after the switch: 4 checkpoints x
  // 3 = 12.
  G().Line->SetCurve();
  EXPECT_EQ(G().MaxScore, 12);
  GameSheduler::OldScoreSystemStatic = false;
}
