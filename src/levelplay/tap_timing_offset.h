#pragma once
// Makes up for a screen or touch panel that lags: the dot's collider trails the dot along its
// own path by the player's tap-timing offset, so a tap is judged where the player saw the dot.
#include <deque>

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace platform {
class Collider2D;
}

class TapTimingOffset : public platform::Component {
 public:
  platform::Collider2D* Collider = nullptr;
  // Seconds; read from the settings when the level starts.
  float Offset = 0;

  void Awake() override;
  void LateUpdate() override;
  // The point the collider sits on now (for tests).
  glm::vec2 JudgedPosition() const;

 private:
  struct Sample {
    double time;
    glm::vec2 pos;
  };
  std::deque<Sample> samples_;
};
