#pragma once
// The drawing of a level on the level template: the polyline through the anchors, the inner
// and outer offset lines, one checkpoint per anchor but the start, and the finish gate.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/render.h"

class BezierCurve;
class BezierPoint;

class Line : public platform::Component {
 public:
  // 32-bit: Counterclockwise steps to higher anchor indexes, Clockwise to lower ones.
  enum class Dir : int { Counterclockwise = 0, Clockwise = 1 };

  platform::SpriteRenderer* ResultPicture = nullptr;
  platform::SpriteMask* ResultPictureMask = nullptr;
  platform::GradientSpriteEffect* Desintegration = nullptr;
  BezierCurve* Curve = nullptr;
  std::vector<platform::LineRenderer*> LineComponent;
  platform::Transform* PointsKeeper = nullptr;
  platform::LineRenderer* InnerLine = nullptr;
  platform::LineRenderer* OutLine = nullptr;
  platform::Template PointTemplate;
  platform::Template TutorPointTemplate;
  platform::GameObject* FinishLine = nullptr;
  platform::SpriteRenderer* FinishCircle = nullptr;
  int StartPointIndex = 0;
  Dir Direction = Dir::Clockwise;
  float Delta = 0.4f;
  glm::quat StartRotation{1, 0, 0, 0};
  glm::quat FinishRotation{1, 0, 0, 0};
  std::vector<platform::GameObject*> ZonePoints;

  void SetTutor();
  void SetPictureParams(const platform::Sprite& Image, const glm::vec3& Scale);
  void SetCurve();
  void RotateFinish();
  platform::Transform* GetPointsKeeper() const { return PointsKeeper; }
  void SetStartPoint(int Index) { StartPointIndex = Index; }
  int GetStartPoint() const { return StartPointIndex; }
  void SetDirection(Dir Direct) { Direction = Direct; }
  Dir GetDirection() const { return Direction; }
  const std::vector<platform::GameObject*>& GetZonePoints() const { return ZonePoints; }
  platform::SpriteRenderer* GetResultPicture() const { return ResultPicture; }
  platform::GradientSpriteEffect* GetEffect() const { return Desintegration; }

  // The rotation about the view axis that points the local up axis along `dir`.
  static glm::quat UpAlong(glm::vec2 dir);

 private:
  void PlaceFinishLine(int i, const std::vector<glm::vec3>& positions);
};
