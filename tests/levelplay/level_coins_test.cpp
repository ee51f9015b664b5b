/*
 * Checks how many checkpoints of a loaded level carry a coin. LevelCoins reports its own number,
 * and the fixture counts the active coin objects, so the report and the scene must agree.
 */
#include "levelplay/level_coins.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game_scene_fixture.h"
#include "levelplay/zone_control.h"

namespace {

std::vector<glm::vec2> Ring(int n) {
  std::vector<glm::vec2> a;
  // The radius grows with the number of anchors, which keeps neighbours about 3.14 units apart
  // along the circle at any count.
  const float r = 0.5f * static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    a.emplace_back(r * std::cos(t), r * std::sin(t));
  }
  return a;
}

struct Coins : GameSceneFixture {
  int WithCoin() {
    int n = 0;
    for (ZoneControl* z : engine.FindObjectsOfType<ZoneControl>(true)) n += z->Coin && z->Coin->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(Coins, AShareOfTheCheckpointsCarriesOneAndTheFirstLevelExactlyOne) {
  struct Case {
    int anchors, level, coins;
  };
  // 26 anchors leave 25 checkpoints and give two coins, while 9 checkpoints give none. Level index
  // 0 gets one at either size.
  for (const Case c : {Case{26, 3, 2}, Case{10, 3, 0}, Case{10, 0, 1}, Case{26, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.anchors) + " anchors, level index " + std::to_string(c.level));
    Load(Ring(c.anchors), c.level);
    Frame();
    auto* coins = engine.FindObjectOfType<LevelCoins>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->Placed(), c.coins);
    EXPECT_EQ(WithCoin(), c.coins);
    engine.UnloadAll();
  }
}

}  // namespace
