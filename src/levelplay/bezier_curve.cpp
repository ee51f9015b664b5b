/*
 * Finds the point a given fraction of the way round a chain of anchors. Two caches serve this: the
 * total length, sampled with `resolution`, and running sums of segment lengths for the walk.
 * SetDirty marks both, and each is rebuilt when next needed. The curve holds plain pointers to its
 * anchors and does not own them; a BezierPoint takes itself off its curve when destroyed.
 */
#include "levelplay/bezier_curve.h"

#include <algorithm>
#include <cmath>

#include "levelplay/bezier_point.h"

namespace {
// The walk measures its segments with a fixed sample count, whatever `resolution` says.
constexpr int kWalkSamples = 10;
}  // namespace

BezierCurve::~BezierCurve() = default;

void BezierCurve::SetDirty() {
  dirty_ = true;
  walkDirty_ = true;
}

void BezierCurve::SetClose(bool value) {
  if (_close == value) return;
  _close = value;
  SetDirty();
}

float BezierCurve::length() {
  if (dirty_) {
    _length = 0.0f;
    const int n = pointCount();
    for (int i = 0; i + 1 < n; ++i)
      _length += ApproximateLength(*points_[i], *points_[i + 1], resolution);
    if (_close && n > 0) _length += ApproximateLength(*points_[n - 1], *points_[0], resolution);
    dirty_ = false;
  }
  return _length;
}

void BezierCurve::AddPoint(BezierPoint* point) {
  if (!point) return;
  points_.push_back(point);
  SetDirty();
}

void BezierCurve::RemovePoint(BezierPoint* point) {
  auto it = std::find(points_.begin(), points_.end(), point);
  if (it != points_.end()) points_.erase(it);
  SetDirty();
}

// Shifts by one turn at most: with 5 anchors 5 becomes 0 and -1 becomes 4, but 12 becomes 7, so
// GetPointAt clamps the answer.
int BezierCurve::ReturnCorrectIndex(int index) const {
  const int n = pointCount();
  if (index >= n) index -= n;
  if (index < 0) index += n;
  return index;
}

void BezierCurve::RebuildWalkTable() {
  const int n = pointCount();
  // Two turns plus a leading zero: a walk from the last origin, n - 1, covers up to n + 1 segments
  // and ends at index 2n, the last entry.
  walkForward_.assign(static_cast<std::size_t>(2 * n + 1), 0.0);
  walkBackward_.assign(static_cast<std::size_t>(2 * n + 1), 0.0);
  std::vector<double> forward(static_cast<std::size_t>(n));
  std::vector<double> backward(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    forward[i] = ApproximateLength(*points_[i], *points_[ReturnCorrectIndex(i + 1)], kWalkSamples);
    // Walking down, segment k starts at anchor n-1-k.
    const int a = n - 1 - i;
    backward[i] = ApproximateLength(*points_[a], *points_[ReturnCorrectIndex(a - 1)], kWalkSamples);
  }
  for (int m = 0; m < 2 * n; ++m) {
    walkForward_[m + 1] = walkForward_[m] + forward[m % n];
    walkBackward_[m + 1] = walkBackward_[m] + backward[m % n];
  }
  walkDirty_ = false;
}

glm::vec3 BezierCurve::GetPointAt(float t, int StartPoint, Line::Dir MoveDirection) {
  const int n = pointCount();
  if (n == 0) return glm::vec3(0.0f);
  const int start = std::clamp(ReturnCorrectIndex(StartPoint), 0, n - 1);
  // Both ends of the turn are the start anchor.
  if (!(t > 0.0f) || t >= 1.0f) return points_[start]->position();
  // length() clears dirty_ before the table is rebuilt, so dirty_ is never set while walkDirty_ is
  // clear. BezierPoint::Update relies on this: it skips SetDirty when the curve is already dirty.
  const double total = length();
  if (!(total > 0.0)) return points_[start]->position();
  if (walkDirty_) RebuildWalkTable();

  const bool up = MoveDirection == Line::Dir::Counterclockwise;
  const std::vector<double>& sums = up ? walkForward_ : walkBackward_;
  // Position of the start anchor in the chosen travel order.
  const int origin = up ? start : n - 1 - start;
  const double base = sums[origin];
  const double target = base + static_cast<double>(t) * total;
  // The walk takes at most n + 1 steps: the first segment whose end lies beyond t.
  auto first = sums.begin() + origin + 1;
  auto last = sums.begin() + origin + n + 2;
  // Taking the first sum strictly above the target skips zero-length segments, so frac below is
  // not zero. On a closed square of side 1, from anchor 1 going up with t = 0.375, base is 1,
  // target 2.5 and m 3.
  auto hit = std::upper_bound(first, last, target);

  if (hit == last) {
    // Only curved segments, measured coarsely, can leave t unreached.
    if (!_close) return points_[start]->position();
    const double lastSeg = sums[origin + n + 1] - sums[origin + n];
    if (!(lastSeg > 0.0)) return points_[start]->position();
    const double acc = (sums[origin + n + 1] - base) / total;
    const double local = (t - acc) / (lastSeg / total);
    return GetPoint(*points_[n - 1], *points_[0], static_cast<float>(local));
  }

  // In that square step is 1, from 2 and to 3; acc and frac are 0.25 each, so the point lies
  // halfway between anchors 2 and 3.
  const int m = static_cast<int>(hit - sums.begin());
  const int step = m - origin - 1;
  // Going down, start - step can be negative and so can its remainder: start 1, step 3 and n 4
  // give -2, which the added n brings to 2.
  const int from = up ? (start + step) % n : ((start - step) % n + n) % n;
  const int to = ReturnCorrectIndex(up ? from + 1 : from - 1);
  const double acc = (sums[m - 1] - base) / total;
  const double frac = (sums[m] - sums[m - 1]) / total;
  return GetPoint(*points_[from], *points_[to], static_cast<float>((t - acc) / frac));
}

glm::vec3 BezierCurve::GetPoint(const BezierPoint& p1, const BezierPoint& p2, float t) {
  const glm::vec3 zero(0.0f);
  // A local handle of zero means no handle; only the others become control points, which sets the
  // degree.
  const bool out = p1.handle2() != zero;
  const bool in = p2.handle1() != zero;
  if (out && in)
    return GetCubicCurvePoint(p1.position(), p1.globalHandle2(), p2.globalHandle1(), p2.position(),
                              t);
  if (out) return GetQuadraticCurvePoint(p1.position(), p1.globalHandle2(), p2.position(), t);
  if (in) return GetQuadraticCurvePoint(p1.position(), p2.globalHandle1(), p2.position(), t);
  return GetLinearPoint(p1.position(), p2.position(), t);
}

// Sums chords, so a bend measures slightly short while a straight segment is right at any step
// count.
float BezierCurve::ApproximateLength(const BezierPoint& p1, const BezierPoint& p2, int resolution) {
  // Fewer than one step measures nothing (and would divide by zero).
  if (resolution < 1) return 0.0f;
  float total = 0.0f;
  glm::vec3 last = p1.position();
  for (int i = 0; i <= resolution; ++i) {
    const glm::vec3 current =
        GetPoint(p1, p2, static_cast<float>(i) / static_cast<float>(resolution));
    total += glm::length(current - last);
    last = current;
  }
  return total;
}

glm::vec3 BezierCurve::GetCubicCurvePoint(const glm::vec3& a, const glm::vec3& b,
                                          const glm::vec3& c, const glm::vec3& d, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return u * u * u * a + 3.0f * u * u * t * b + 3.0f * u * t * t * c + t * t * t * d;
}

glm::vec3 BezierCurve::GetQuadraticCurvePoint(const glm::vec3& a, const glm::vec3& b,
                                              const glm::vec3& c, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;
  return u * u * a + 2.0f * u * t * b + t * t * c;
}

glm::vec3 BezierCurve::GetLinearPoint(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * t;
}
