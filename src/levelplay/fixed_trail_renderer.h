#pragma once
// A trail of fixed duration behind its object, sampled at the physics step and shown through a
// line renderer whose head is always at the object.
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/render.h"

class FixedTrailRenderer : public platform::Component {
 public:
  float time = std::numeric_limits<float>::infinity();  // seconds of trail; author a finite one
  platform::LineRenderer* lr = nullptr;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> activePositions;
  int amountOfPositions = 0;
  int currentSize = 0;
  glm::vec3 oldPos{0.0f};

  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void SetPositions(const std::vector<glm::vec3>&) {}
};
