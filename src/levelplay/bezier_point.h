#pragma once
// One anchor of a BezierCurve, on its own scene object. Its world position is the anchor;
// the handles are offsets in the anchor's local space (zero on every curve built in play).
#include <glm/glm.hpp>

#include "platform/engine.h"

class BezierCurve;

class BezierPoint : public platform::Component {
 public:
  enum class HandleStyle : int { Connected = 0, Broken = 1, None = 2 };

  HandleStyle handleStyle = HandleStyle::Connected;
  // World position seen at the last move check.
  glm::vec3 lastPosition{0.0f};

  BezierPoint() = default;
  ~BezierPoint() override;

  // The curve this anchor belongs to (nullptr when none or destroyed).
  BezierCurve* curve() const { return _curve.get(); }
  // Leaves the old curve (RemovePoint) and joins the new one (AddPoint); nullptr just leaves.
  void SetCurve(BezierCurve* newCurve);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);

  const glm::vec3& handle1() const { return _handle1; }
  const glm::vec3& handle2() const { return _handle2; }
  void SetHandle1(const glm::vec3& h);
  void SetHandle2(const glm::vec3& h);
  glm::vec3 globalHandle1() const;
  glm::vec3 globalHandle2() const;

  // Move check: a moved anchor marks its curve dirty so the cached length follows it.
  void Update() override;

 private:
  friend class BezierCurve;
  void MarkCurveDirty();

  platform::Ref<BezierCurve> _curve;
  glm::vec3 _handle1{0.0f};
  glm::vec3 _handle2{0.0f};
};
