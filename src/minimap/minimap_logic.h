#pragma once
// A trail on the map that follows the dot and marks where the line from the origin through
// the dot crosses the chord the dot is on.
#include <optional>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/render.h"

class MinimapLogic : public platform::Component {
 public:
  static platform::Ref<MinimapLogic> instance;

  platform::TrailRenderer* MapTrail = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Line 1 from the dot to the origin, line 2 the dot's chord. Nothing without an instance.
  static void AddPointToTrail(glm::vec2 line1Start, glm::vec2 line1End, glm::vec2 line2Start,
                              glm::vec2 line2End);
  // The crossing of the two lines through those points; none for parallel lines. A vertical
  // line has no slope: the answer is then not finite.
  static std::optional<glm::vec2> isCrossLine(glm::vec2 line1Start, glm::vec2 line1End,
                                              glm::vec2 line2Start, glm::vec2 line2End);

  // Crossing points added so far (the trail itself keeps only its recent ones).
  int AddedPoints() const { return added_; }

 private:
  int added_ = 0;
};
