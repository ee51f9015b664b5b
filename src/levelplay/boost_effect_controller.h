#pragma once
// The speed run's look: a layer of streaks whose tint fades in towards its main colour while
// the run lasts and fades back out after it, its texture scrolling past.
#include <glm/glm.hpp>

#include "core/sequence.h"
#include "platform/color.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/render.h"

class BoostEffectController : public platform::Component {
 public:
  static platform::Ref<BoostEffectController> instance;

  bool isEnabled = false;
  // The renderer drawn with the effect's material (its own renderer).
  platform::Renderer* Renderer = nullptr;
  platform::Material* material = nullptr;
  platform::Color mainColor{1, 1, 1, 1};
  platform::Color defaultColor{1, 1, 1, 0};
  float changeColorSpeed = 5;
  float tileSpeed = -2;
  glm::vec2 offset{0.0f};

  void Awake() override;
  void Start() override;
  void EnableEffect();
  void DisableEffect() { isEnabled = false; }
  platform::Color TintColor() const;

 private:
  core::Sequence Effect();
  core::SequenceId effect_ = 0;
};
