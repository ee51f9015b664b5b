#pragma once
// The wave that spreads from the dot on a green hit: a sprite that grows, distorts and fades
// over `Duration` seconds of game time.
#include <glm/glm.hpp>

#include "core/sequence.h"
#include "platform/animation_curve.h"
#include "platform/engine.h"
#include "platform/render.h"

class Wave : public platform::Component {
 public:
  enum class Strength : int { Weak = 0, Middle = 1, Strong = 2 };

  float Duration = 0.45f;
  platform::AnimationCurve ScaleProgress = platform::AnimationCurve::Linear(0, 0.2f, 1, 1);
  platform::AnimationCurve PropertyProgress = platform::AnimationCurve::Linear(0, 1, 1, 0);
  platform::AnimationCurve AlphaProgress = platform::AnimationCurve::Linear(0, 0.8f, 1, 0);
  glm::vec3 ScalePower{1.0f};
  float PropertyPower = 1;
  float StrongScale = 1;
  float MiddleScale = 0.6f;
  float WeakScale = 0.35f;
  core::SequenceId Effect = 0;
  float elapsed = 0;
  platform::SpriteRenderer* Sprite = nullptr;

  void Awake() override;
  void Update() override;
  void PlayOneTime(Strength s);

 private:
  core::Sequence Play();
};
