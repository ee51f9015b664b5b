#pragma once
// A curve through ordered anchors (BezierPoint components). A segment is straight, quadratic
// or cubic by its anchors' inner handles; curves built in play have no handles, so they are the
// polygon through their anchors.
#include <vector>

#include <glm/glm.hpp>

#include "levelplay/line.h"
#include "platform/color.h"
#include "platform/engine.h"

class BezierPoint;

class BezierCurve : public platform::Component {
 public:
  // Sample steps per segment for the cached total length.
  int resolution = 30;
  // Editor drawing only.
  platform::Color drawColor = platform::Color::White();

  BezierCurve() = default;
  ~BezierCurve() override;

  // The cached length must be recomputed; set on creation and by every change.
  bool dirty() const { return dirty_; }
  void SetDirty();

  bool close() const { return _close; }
  void SetClose(bool value);

  // Total length (closing segment included when closed); refreshed on a read while dirty.
  float length();

  int pointCount() const { return static_cast<int>(points_.size()); }
  // The anchors in curve order.
  const std::vector<BezierPoint*>& points() const { return points_; }
  // A copy the caller may keep or change without touching the curve.
  std::vector<BezierPoint*> GetAnchorPoints() const { return points_; }

  void AddPoint(BezierPoint* point);
  // Removes the first occurrence; nothing when absent.
  void RemovePoint(BezierPoint* point);

  // The point at fraction t of one full turn, measured from anchor StartPoint in
  // MoveDirection (Counterclockwise: to higher indexes). t <= 0 and t >= 1 answer the start
  // anchor. Cost per call does not grow with the anchor count.
  glm::vec3 GetPointAt(float t, int StartPoint, Line::Dir MoveDirection);

  static glm::vec3 GetPoint(const BezierPoint& p1, const BezierPoint& p2, float t);
  static float ApproximateLength(const BezierPoint& p1, const BezierPoint& p2, int resolution);
  static glm::vec3 GetCubicCurvePoint(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                      const glm::vec3& d, float t);
  static glm::vec3 GetQuadraticCurvePoint(const glm::vec3& a, const glm::vec3& b,
                                          const glm::vec3& c, float t);
  static glm::vec3 GetLinearPoint(const glm::vec3& a, const glm::vec3& b, float t);

 private:
  int ReturnCorrectIndex(int index) const;
  void RebuildWalkTable();

  bool dirty_ = true;
  bool _close = false;
  float _length = 0.0f;
  std::vector<BezierPoint*> points_;

  // The walk's segment lengths (10 samples each), as running sums over two turns in each
  // travel order, so a walk is one binary search. Rebuilt when the curve changes.
  bool walkDirty_ = true;
  std::vector<double> walkForward_;   // segment k: anchor k -> k + 1
  std::vector<double> walkBackward_;  // segment k: anchor n-1-k -> n-2-k
};
