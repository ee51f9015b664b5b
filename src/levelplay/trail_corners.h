#pragma once
// Lets a trail sample sparsely yet keep every turn of the dot: the dot runs straight between
// turns, so the trail needs a point only where it turned. Created before the trail on its
// object, so it runs first each frame.
#include <glm/glm.hpp>

#include "platform/engine.h"

namespace platform {
class TrailRenderer;
}
class PlayerMovement;

class TrailCorners : public platform::Component {
 public:
  platform::TrailRenderer* Trail = nullptr;
  PlayerMovement* Dot = nullptr;

  void LateUpdate() override;

 private:
  glm::vec3 heading_{0.0f};
};
