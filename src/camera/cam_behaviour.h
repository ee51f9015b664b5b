#pragma once
// The camera's roll that follows the dot's direction of travel while the run is on.
#include "platform/engine.h"
#include "platform/ref.h"

namespace platform {
class ParticleSystem;
}

namespace NotTested {

class CamBehaviour : public platform::Component {
 public:
  static platform::Ref<CamBehaviour> instance;

  platform::Transform* Camera = nullptr;
  platform::ParticleSystem* Final = nullptr;  // the finish effect
  float Speed = 0.4f;  // each physics step closes Speed x step of the remaining angle
  float Limit = 0.3f;  // shortest segment that turns the camera, in average segments
  float ParticleStartSpeed = 4;
  bool isRotation = false;
  float MagnitudeLimit = 0;

  // After the controller: the limit needs the level's average segment length.
  void Awake() override;
  void FixedUpdate() override;
  void StartRotate() { isRotation = true; }
  void StopRotate() { isRotation = false; }
  void SetFinalEffectSpeed(float v);
  float GetSpeed() const { return Speed; }
};

}  // namespace NotTested
