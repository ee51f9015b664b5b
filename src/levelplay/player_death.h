#pragma once
// The loss as the player sees it (the dot shrinks away, game time slows, the camera zooms
// out) and, after a continue, the respawn (the dot comes back on the checkpoint before the
// failed one and grows back).
#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/animation_curve.h"
#include "platform/engine.h"
#include "platform/render.h"

class PlayerDeath : public platform::Component {
 public:
  platform::Template Fail;
  platform::Template DeathTemplate;
  platform::Transform* Player = nullptr;  // the dot's visual
  platform::Camera* MainCamera = nullptr;
  float AnimationSpeed = 5;
  platform::AnimationCurve TimeCurve = platform::AnimationCurve::Linear(0, 1, 1, 1);
  core::Event spawnAfter;
  float camSizeBuffer = 0;
  glm::vec3 Scale{1.0f};

  void CallDeath() { StartSequence(DeathSequence()); }
  void CallSpawn() { StartSequence(SpawnSequence()); }

 private:
  core::Sequence DeathSequence();
  core::Sequence SlowMotion();
  core::Sequence SpawnSequence();
};
