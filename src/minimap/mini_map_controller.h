#pragma once
// The mini-map's trail of visited points: a curve point is recorded every few physics steps,
// and the points since the last scored checkpoint are taken back when the dot respawns.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/render.h"

class BezierCurve;
class PlayerMovement;
class ProgressControl;

class MiniMapController : public platform::Component {
 public:
  static platform::Ref<MiniMapController> instance;

  ProgressControl* Progress = nullptr;
  platform::LineRenderer* MapTrail = nullptr;
  PlayerMovement* Player = nullptr;
  std::vector<glm::vec3> MapPoints;
  std::vector<glm::vec3> Segment;
  std::vector<glm::vec3> Anchors;
  BezierCurve* Curve = nullptr;
  // A point is recorded on every (FrameCounter + 1)-th physics step.
  int FrameCounter = 15;
  int Counter = 0;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // A checkpoint was scored: the points so far stay for good.
  static void ClearSegment();
  // The dot respawns: take back the points of the failed leg and their way.
  static void Undo();

 private:
  void TakeCurve();
  void Record(const glm::vec3& q, float way);
  void UndoHere();
};
