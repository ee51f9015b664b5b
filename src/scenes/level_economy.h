#pragma once
// The level scene's coins and skin: coins placed on checkpoints, the coin counter with the coin
// flight, and the worn skin on the dot.
#include <vector>

#include "platform/engine.h"

class PlayerMovement;
namespace platform {
class Camera;
class TrailRenderer;
}  // namespace platform

namespace scenes {

struct LevelEconomyParts {
  PlayerMovement* dot = nullptr;
  platform::Transform* visual = nullptr;        // where the skin's look goes
  std::vector<platform::Component*> plainLook;  // switched off under a skin
  platform::TrailRenderer* trail = nullptr;     // takes the skin's trail colours
  platform::Camera* cam = nullptr;
  platform::GameObject* hud = nullptr;
};

void AddLevelEconomy(platform::Engine& e, const LevelEconomyParts& parts);

}  // namespace scenes
