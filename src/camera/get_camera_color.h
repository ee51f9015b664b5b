#pragma once
// Paints its image or sprite in the main camera's background colour, so it blends into the
// background whatever the colour scheme.
#include "platform/engine.h"

namespace platform {
class Camera;
}

class GetCameraColor : public platform::Component {
 public:
  platform::Camera* Camera = nullptr;  // the main camera when empty

  void Start() override;
};
