#include "minimap/minimap_logic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"

namespace {

TEST(CrossLine, WhereTheLineFromTheOriginThroughTheDotMeetsTheChord) {
  struct Case {
    glm::vec2 a1, a2, b1, b2;
    bool crosses;
    glm::vec2 at;
  };
  const Case cases[] = {
      {{2, 2}, {0, 0}, {0, 4}, {4, 0}, true, {2, 2}},      // the dot on its chord
      {{1, 1}, {0, 0}, {0, 4}, {4, 0}, true, {2, 2}},      // the dot off the chord: extended lines
      {{1, 2}, {0, 0}, {-3, 0}, {0, -3}, true, {-1, -2}},  // behind the origin
      {{1, 1}, {0, 0}, {0, 2}, {2, 4}, false, {}},         // parallel
  };
  for (const Case& c : cases) {
    const auto x = MinimapLogic::isCrossLine(c.a1, c.a2, c.b1, c.b2);
    ASSERT_EQ(x.has_value(), c.crosses) << c.a1.x << "," << c.a1.y;
    if (c.crosses) {
      EXPECT_NEAR(x->x, c.at.x, 1e-5f);
      EXPECT_NEAR(x->y, c.at.y, 1e-5f);
    }
  }
  // A vertical line has no slope: the answer is not a point of the plane.
  const auto vertical = MinimapLogic::isCrossLine({2, 1}, {2, 5}, {0, 0}, {4, 4});
  EXPECT_TRUE(!vertical || !std::isfinite(vertical->x) || !std::isfinite(vertical->y));
}

TEST(CrossingTrail, FollowsTheDotAndDoesNothingWithoutAnInstance) {
  MinimapLogic::AddPointToTrail({1, 1}, {0, 0}, {0, 2}, {2, 0});  // no instance yet
  platform::Engine engine;
  engine.RegisterScene("S", [](platform::Scene&) {});
  engine.LoadScene("S");
  platform::GameObject* go = engine.CreateObject("Tail");
  auto* trail = go->AddComponent<platform::TrailRenderer>();
  trail->emitting = false;
  auto* logic = go->AddComponent<MinimapLogic>();
  logic->MapTrail = trail;

  MinimapLogic::AddPointToTrail({1, 1}, {0, 0}, {0, 2}, {2, 0});
  EXPECT_EQ(go->transform().position(), glm::vec3(1, 1, 0));
  EXPECT_TRUE(trail->emitting);
  EXPECT_EQ(logic->AddedPoints(), 1);
  MinimapLogic::AddPointToTrail({3, 1}, {0, 0}, {1, 1}, {2, 2});  // the origin is no crossing
  MinimapLogic::AddPointToTrail({2, 2}, {0, 0}, {1, 1}, {3, 3});  // parallel
  MinimapLogic::AddPointToTrail({2, 1}, {2, 5}, {0, 0}, {4, 4});  // vertical
  EXPECT_EQ(logic->AddedPoints(), 1);
  EXPECT_EQ(go->transform().position(), glm::vec3(2, 1, 0));
}

}  // namespace
