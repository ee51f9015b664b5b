#pragma once
// Keeps its object upright on screen while the camera rolls: its up follows the camera's up.
#include "platform/engine.h"
#include "platform/ref.h"

namespace platform {
class Camera;
}

class VisualRotateWithCamera : public platform::Component {
 public:
  platform::Camera* Camera = nullptr;  // the main camera when empty

  void Start() override;
  // After the frame's updates: the roll and the return to upright have moved the camera by then.
  void LateUpdate() override;

 private:
  platform::Ref<platform::Camera> cam_;
};
