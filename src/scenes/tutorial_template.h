#pragma once
// The guidance of the first level as the scene author lays it out: the prompts above the dot,
// the frame, the do-not-tap hint, the pulsing coin and the tutorial zones along the curve.
#include <functional>
#include <string>

#include "platform/engine.h"

class GameSheduler;
class PlayerMovement;
class UIElements;
class WindowEnd;
class Tutorial;

namespace scenes {

struct TutorialParts {
  GameSheduler* controller = nullptr;
  PlayerMovement* dot = nullptr;
  platform::Transform* camera = nullptr;
  UIElements* hud = nullptr;
  WindowEnd* result = nullptr;  // the tutorial's result screen: home, replay, share and save
  std::function<void(const std::string&)> send;  // analytics names
};

// Whether the first level plays with its guidance: after the start window's Yes, and until the
// first level has been won once (the first-start flow may not have run).
bool WantsTutorial(const platform::Services& services);

// Builds the tutorial (it removes itself on any level but the first).
Tutorial* AddTutorial(platform::Engine& e, const TutorialParts& parts);

}  // namespace scenes
