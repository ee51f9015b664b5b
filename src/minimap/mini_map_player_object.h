#pragma once
// The dot's stand-in on the map: the dot moves it to its way point every frame, and the
// distance it travels is the way progress. Jumps (a respawn, a teleport) do not count.
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine.h"

class ProgressControl;

class MiniMapPlayerObject : public platform::Component {
 public:
  // A move this long or longer within one frame is a jump.
  static constexpr float JumpDistance = 6.0f;

  ProgressControl* Progress = nullptr;
  std::optional<glm::vec3> lastPoint;

  void SetPosition(const glm::vec3& pos);
  void SetNullLastPosition() { lastPoint.reset(); }
  void Update() override;

 private:
  // Nothing is measured before the dot first places the proxy: the way from wherever the
  // scene put it to the start anchor is no way travelled.
  bool placed_ = false;
};
