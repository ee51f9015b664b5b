#pragma once
// Spins a skin's preview about the axis facing the viewer, on real time.
#include "platform/engine.h"

class SkinRotate : public platform::Component {
 public:
  float Speed = 1;  // degrees per second
  float Angle = 0;
  void Update() override;
};
