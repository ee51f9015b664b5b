#pragma once
// Two small companions beside the dot: they fade in when the dot's hit streak reaches its top
// stage, fade out when it breaks, and swap sides at every turn.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/sequence.h"
#include "platform/animation_curve.h"
#include "platform/engine.h"
#include "platform/render.h"

class FollowersCrossed : public platform::Component {
 public:
  platform::Transform* Follower1 = nullptr;
  platform::Transform* Follower2 = nullptr;
  platform::SpriteRenderer* FollowerSprite1 = nullptr;
  platform::SpriteRenderer* FollowerSprite2 = nullptr;
  platform::TrailRenderer* FollowerTrail1 = nullptr;
  platform::TrailRenderer* FollowerTrail2 = nullptr;
  platform::AnimationCurve SwapCurve = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
  glm::vec3 StartPositionOf1{0.0f}, StartPositionOf2{0.0f};
  core::SequenceId SwapCor = 0;
  bool StartGame = false;

  void OnEnable() override;
  // Every turn of the dot; the first (the set-up turn) swaps nothing.
  void SetRotation(const glm::quat& rotation);
  void AppearFollowing();
  void DisappearFollowing(float Speed);

 private:
  core::Sequence Turn(glm::quat target);
  core::Sequence Swap();
  core::Sequence Fade(platform::SpriteRenderer* sprite, platform::TrailRenderer* trail, bool in,
                      float speed);
};
