#pragma once
// An ambient sprite that runs around one offset ring of the level curve at a steady speed.
#include <vector>

#include <glm/glm.hpp>

#include "levelplay/line.h"
#include "platform/engine.h"

class BezierCurve;
class BezierPoint;

class FollowingObject : public platform::Component {
 public:
  float Speed = 5;  // world units per second
  glm::vec3 CurrentPoint{0.0f}, NextPoint{0.0f};
  int NextPointIndex = 0;
  int Clockwise = 1;  // index step, +1 or -1
  BezierCurve* Curve = nullptr;
  std::vector<BezierPoint*> Points;
  std::vector<glm::vec3> Poses;  // the offset ring, first corner repeated last
  float CalculatedSpeed = 0;
  float t = 0;

  void SetCurve(BezierCurve* curve, float DeltaLine, int Start, Line::Dir Direction);
  void FixedUpdate() override;

 private:
  void NextStep();
};
