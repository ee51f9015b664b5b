#include "levelplay/bezier_point.h"

#include "levelplay/bezier_curve.h"

BezierPoint::~BezierPoint() {
  // A destroyed anchor must not stay listed on a curve that outlives it.
  if (BezierCurve* c = _curve.get()) c->RemovePoint(this);
}

void BezierPoint::SetCurve(BezierCurve* newCurve) {
  if (BezierCurve* old = _curve.get()) old->RemovePoint(this);
  _curve = newCurve;
  if (newCurve) newCurve->AddPoint(this);
}

glm::vec3 BezierPoint::position() const {
  return gameObject() ? transform().position() : glm::vec3(0.0f);
}

void BezierPoint::SetPosition(const glm::vec3& world) {
  if (gameObject()) transform().SetPosition(world);
}

void BezierPoint::SetHandle1(const glm::vec3& h) {
  _handle1 = h;
  MarkCurveDirty();
}

void BezierPoint::SetHandle2(const glm::vec3& h) {
  _handle2 = h;
  MarkCurveDirty();
}

glm::vec3 BezierPoint::globalHandle1() const {
  return gameObject() ? transform().TransformPoint(_handle1) : _handle1;
}

glm::vec3 BezierPoint::globalHandle2() const {
  return gameObject() ? transform().TransformPoint(_handle2) : _handle2;
}

void BezierPoint::Update() {
  const glm::vec3 now = position();
  if (now == lastPosition) return;
  // Remember the position even while the curve is already dirty, so one move marks the curve
  // once instead of again on every later frame.
  lastPosition = now;
  BezierCurve* c = _curve.get();
  if (c && !c->dirty()) c->SetDirty();
}

void BezierPoint::MarkCurveDirty() {
  if (BezierCurve* c = _curve.get()) c->SetDirty();
}
