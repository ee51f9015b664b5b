#pragma once
// The dot's skin visual, turned along each new leg (the dot's own object never turns).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/ref.h"

class PlayerVisual : public platform::Component {
 public:
  static platform::Ref<PlayerVisual> instance;

  platform::Transform* VisualPivot = nullptr;

  void Awake() override { instance = this; }
  void Start() override;
  void SetVisualPivot(platform::Transform* pivot) { VisualPivot = pivot; }
  void SetRotation(const glm::quat& rotation);

 private:
  core::Sequence Turn(glm::quat rotation);
};
