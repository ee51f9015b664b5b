#pragma once
// The camera's roll that follows the dot's direction of travel while the run is on.
#include "platform/engine.h"
#include "platform/ref.h"

namespace NotTested {

class CamBehaviour : public platform::Component {
 public:
  static platform::Ref<CamBehaviour> instance;

  platform::Transform* Camera = nullptr;
  float Speed = 0.4f;
  float Limit = 0.3f;
  bool isRotation = false;
  float MagnitudeLimit = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void StartRotate() { isRotation = true; }
  void StopRotate() { isRotation = false; }
  float GetSpeed() const { return Speed; }
};

}  // namespace NotTested
