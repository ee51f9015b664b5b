#pragma once
// A point that follows a polyline: the follower sits at the share `Percent` of the line's
// open length (the closing segment counts in `Length` but is never walked).
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/render.h"

class MiniMap : public platform::Component {
 public:
  platform::LineRenderer* MapLine = nullptr;
  platform::Transform* Follower = nullptr;
  float Percent = 0;  // 0..1

  // Taken from MapLine on creation.
  std::vector<glm::vec3> AllPoints;
  float Length = 0;

  void Awake() override;
  void Update() override;

  // The point for a share of the length, walked along the open segments.
  glm::vec3 PointFor(float percent) const;

 private:
  void Place(float percent);
};
