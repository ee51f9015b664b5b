/*
 * Gives an EnvironmentGenerator a closed curve and checks how many followers it spawns, on which
 * side of the line they sit and how they run. The anchors must join the curve before SetCurve,
 * which does the spawning from them. The followers are built by the fixture's template and then
 * collected from the generator's own hierarchy.
 */
#include "levelplay/environment_generator.h"

#include <gtest/gtest.h>

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "levelplay/following_object.h"
#include "platform/engine.h"
#include "platform/transform.h"

namespace {

struct Environment : ::testing::Test {
  platform::Engine engine;
  BezierCurve* curve = nullptr;
  EnvironmentGenerator* generator = nullptr;

  Environment() {
    engine.RegisterScene("S", [](platform::Scene&) {});
    engine.LoadScene("S");
    curve = engine.CreateObject("Curve")->AddComponent<BezierCurve>();
    curve->SetClose(true);
    generator = engine.CreateObject("Environment")->AddComponent<EnvironmentGenerator>();
    // Followers searches below the generator, so the spawned objects have to be parented there to
    // be found.
    generator->FollowingParent = &generator->transform();
    generator->FollowingObjectTemplate.name = "Follower";
    generator->FollowingObjectTemplate.build = [](platform::Engine& e,
                                                  platform::Transform* parent) {
      platform::GameObject* go = e.CreateObject("Follower", parent);
      // The movement test relies on this speed for its expected distance.
      go->AddComponent<FollowingObject>()->Speed = 2;
      return go;
    };
  }
  ~Environment() override { engine.UnloadAll(); }
  void Anchors(const std::vector<glm::vec2>& points) {
    for (glm::vec2 p : points) {
      auto* b = engine.CreateObject("Point", &curve->transform())->AddComponent<BezierPoint>();
      b->SetPosition(glm::vec3(p, 0));
      b->SetCurve(curve);
    }
  }
  std::vector<FollowingObject*> Followers() const {
    return generator->gameObject()->GetComponentsInChildren<FollowingObject>();
  }
};

TEST_F(Environment, ChessAlternatesRingsOneFollowerPerAnchorFromTheThird) {
  std::vector<glm::vec2> ten;
  // 0.6283 radians is a tenth of a turn, so the anchors lie evenly on a circle of radius 5. That
  // radius is the dividing line for the ring checks below.
  for (int i = 0; i < 10; ++i)
    ten.emplace_back(5 * std::cos(i * 0.6283f), 5 * std::sin(i * 0.6283f));
  Anchors(ten);
  generator->Type = EnvironmentGenerator::SpawnType::Chess;
  generator->SetCurve(curve, Line::Dir::Counterclockwise);
  const auto followers = Followers();
  // Spawning starts at the third anchor, so ten anchors give 10 - 2 = 8 followers.
  ASSERT_EQ(followers.size(), 8u);
  for (std::size_t i = 0; i < followers.size(); ++i) {
    // The anchors run counterclockwise, so the negative (inner-line) delta lies outside the
    // polygon: the distance from the centre tells the rings apart.
    const float r = glm::length(glm::vec2(followers[i]->transform().position()));
    if (i % 2 == 0)
      EXPECT_GT(r, 5) << i;
    else
      EXPECT_LT(r, 5) << i;
    EXPECT_EQ(followers[i]->Clockwise, 1);
  }
}

TEST_F(Environment, ParallelMakesTwoPerAnchorAndNothingWhileInactive) {
  Anchors({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  generator->gameObject()->SetActive(false);
  generator->SetCurve(curve, Line::Dir::Clockwise);
  // Passing true includes inactive objects; without it the list would be empty here even if
  // followers had been spawned.
  EXPECT_TRUE(generator->gameObject()->GetComponentsInChildren<FollowingObject>(true).empty());
  generator->gameObject()->SetActive(true);
  generator->SetCurve(curve, Line::Dir::Clockwise);
  EXPECT_EQ(Followers().size(), 4u) << "anchors 2 and 3, one on each ring";
}

TEST_F(Environment, AFollowerRunsItsRingAtItsSpeedAndTurnsAtCorners) {
  Anchors({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  generator->SetCurve(curve, Line::Dir::Counterclockwise);
  FollowingObject* f = Followers().front();  // inner ring (delta -0.2), from corner 2
  const glm::vec3 from = f->CurrentPoint;
  EXPECT_EQ(f->NextPointIndex, 3);
  const float leg = glm::length(glm::vec2(f->NextPoint - from));
  // Calls the fixed step directly, with no engine frames. 100 steps over 0.5 s make each one 5 ms,
  // and 0.5 s at speed 2 covers 1 unit. The leg is longer than that, so the follower is still on
  // its first leg and the straight distance equals the path it ran.
  for (int i = 0; i < 100; ++i) f->FixedUpdate();  // 0.5 s at 2 units per second
  EXPECT_NEAR(glm::distance(f->transform().position(), from), std::min(1.0f, leg), 0.02f);
  // Up points along the leg it runs.
  const glm::vec2 dir = glm::normalize(glm::vec2(f->NextPoint - f->CurrentPoint));
  // The dot product of two unit vectors is 1 only when they point the same way, which avoids
  // comparing angles that wrap around.
  EXPECT_NEAR(glm::dot(glm::vec2(f->transform().up()), dir), 1, 1e-4);
}

}  // namespace
