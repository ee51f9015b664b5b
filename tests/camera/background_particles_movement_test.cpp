/*
 * Checks that an object is placed a set fraction of the way from one transform to another on each
 * frame, keeping its own z, and that it stays put until both transforms are set.
 */
#include "camera/background_particles_movement.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/transform.h"

namespace {

TEST(BackgroundParticlesMovement, FollowsBetweenParentAndCentreOnceThereIsACentre) {
  platform::Engine engine;
  engine.RegisterScene("S", [](platform::Scene&) {});
  engine.LoadScene("S");
  platform::GameObject* triangles = engine.CreateObject("Triangles");
  triangles->transform().SetPosition(glm::vec3(7, 7, 3));
  platform::GameObject* camera = engine.CreateObject("Camera");
  camera->transform().SetPosition(glm::vec3(10, 20, -10));
  platform::GameObject* centre = engine.CreateObject("Centre");
  auto* move = triangles->AddComponent<BackgroundParticlesMovement>();
  move->Triangles = &triangles->transform();
  move->Parent = &camera->transform();
  // This works as a fraction, not a length: with the centre at the origin, 0.1 turns the camera's
  // (10, 20) into (9, 18).
  move->MaximumCameraDistance = 0.1f;

  for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(triangles->transform().position(), glm::vec3(7, 7, 3))
      << "no centre: waits, frames go on";
  move->Center = &centre->transform();
  engine.Frame(1.0 / 60);
  EXPECT_NEAR(glm::distance(triangles->transform().position(), glm::vec3(9, 18, 3)), 0, 1e-4)
      << "a tenth of the way from the camera to the centre, own depth kept";
  // The new place depends only on where the camera is now: y goes from -10 to -9 in a single
  // frame, with no easing from the old position.
  camera->transform().SetPosition(glm::vec3(0, -10, -10));
  engine.Frame(1.0 / 60);
  EXPECT_NEAR(glm::distance(triangles->transform().position(), glm::vec3(0, -9, 3)), 0, 1e-4);
  engine.UnloadAll();
}

}  // namespace
