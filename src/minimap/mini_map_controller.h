#pragma once
// The mini-map's trail of visited points, rolled back one checkpoint segment at a time.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/ref.h"

class MiniMapController : public platform::Component {
 public:
  static platform::Ref<MiniMapController> instance;

  std::vector<glm::vec3> MapPoints;
  std::vector<glm::vec3> Segment;

  void Awake() override { instance = this; }
  // A checkpoint was scored: the points so far stay for good.
  static void ClearSegment();
  // The dot respawns: forget the points of the failed leg.
  static void Undo();
};
