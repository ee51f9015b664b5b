#pragma once
// Keeps the background triangles near the camera, drifting a little toward the level's centre
// so they read as a far layer.
#include "core/sequence.h"
#include "platform/engine.h"

class BackgroundParticlesMovement : public platform::Component {
 public:
  platform::Transform* Triangles = nullptr;
  platform::Transform* Center = nullptr;
  platform::Transform* Parent = nullptr;
  float MaximumCameraDistance = 0.1f;  // 0..1: 0 sits on Parent, 1 on Center

  void Awake() override;

 private:
  core::Sequence Follow();
};
