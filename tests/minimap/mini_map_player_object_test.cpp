/*
 * Moves a map proxy through a list of positions, one frame each, and checks which steps add their
 * length to the travelled way and which add nothing.
 */
#include "minimap/mini_map_player_object.h"

#include <gtest/gtest.h>

#include "levelplay/game_sheduler.h"
#include "levelplay/progress_control.h"
#include "platform/engine.h"

namespace {

TEST(MapPlayer, TheDistanceTravelledIsTheWayButJumpsAreNot) {
  platform::Engine engine;
  engine.RegisterScene("S", [](platform::Scene&) {});
  engine.LoadScene("S");
  GameSheduler::CurrentLevel = 4;
  platform::GameObject* go = engine.CreateObject("Map");
  auto* progress = go->AddComponent<ProgressControl>();
  progress->SetMaxWayProgress(100);
  auto* proxy = engine.CreateObject("Proxy")->AddComponent<MiniMapPlayerObject>();
  proxy->Progress = progress;
  proxy->transform().SetPosition({3, 3, 0});

  engine.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(progress->CurrentWay, 0) << "not placed by the dot yet";
  // The second value is the running total after the move, not the step: (1, 0) to (4, 4) adds 5,
  // and (4, 10) to (4, 15.9) adds 5.9, giving 10.9.
  const std::pair<glm::vec3, float> moves[] = {
      {{1, 0, 0}, 0},          // the first placement measures nothing
      {{4, 4, 0}, 5},          // 3-4-5
      {{4, 4, 0}, 5},          // standing still
      {{4, 10, 0}, 5},         // exactly 6: a jump
      {{4, 15.9f, 0}, 10.9f},  // just under 6
  };
  for (auto [to, way] : moves) {
    proxy->SetPosition(to);
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(progress->CurrentWay, way, 1e-4f) << to.x << "," << to.y;
  }
  // The step to (4, 18) is only 2.1 long and would count, so the reset alone keeps the total at
  // 10.9.
  proxy->SetNullLastPosition();
  proxy->SetPosition({4, 18, 0});
  engine.Frame(1.0 / 60);
  EXPECT_NEAR(progress->CurrentWay, 10.9f, 1e-4f)
      << "after a respawn the first frame measures nothing";
}

}  // namespace
