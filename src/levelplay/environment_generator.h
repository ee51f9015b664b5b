#pragma once
// Fills the level with ambient followers running around its inner and outer offset rings.
#include "levelplay/line.h"
#include "platform/engine.h"
#include "platform/template.h"

class BezierCurve;

class EnvironmentGenerator : public platform::Component {
 public:
  enum class SpawnType : int { Parallel = 0, Chess = 1 };

  BezierCurve* Curve = nullptr;
  platform::Template FollowingObjectTemplate;  // carries a FollowingObject, tagged "Follow Objects"
  platform::Transform* FollowingParent = nullptr;
  float OutLineDelta = 0.2f;
  float InnerLineDelta = -0.2f;
  SpawnType Type = SpawnType::Parallel;

  // Nothing while this object is inactive (levels without ambient followers).
  void SetCurve(BezierCurve* Cur, Line::Dir Direction);

 private:
  void Spawn(float delta, int start, Line::Dir direction);
};
