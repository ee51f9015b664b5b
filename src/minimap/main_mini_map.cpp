/*
 * Turns a share of the way into the points of a line renderer. SetProgress, Rebuild and the
 * preview in Update all end in Redraw, which has EnsureRoute refresh the cached tables if the
 * curve or a setting differs, finds the current leg with LegAt and replaces only the points after
 * that leg's start anchor. shownLeg_ tells Redraw whether the line's earlier points can stay.
 */
#include "minimap/main_mini_map.h"

#include <algorithm>

#include "levelplay/bezier_curve.h"
#include "levelplay/bezier_point.h"
#include "minimap/mini_map_view.h"

void MainMiniMap::SetProgress(float share) {
  progress = share;
  Redraw(share);
}

void MainMiniMap::Rebuild() {
  // Anchors that moved do not change the key; an empty one has a null curve, so it cannot equal
  // the key of a usable Base.
  laidOut_ = {};
  EnsureRoute();
  Redraw(progress);
}

void MainMiniMap::Update() {
  if (!Test) return;
  if (TestCurve) Base = TestCurve;
  SetProgress(TestProgress);
}

bool MainMiniMap::Corner(const glm::vec3& from, const glm::vec3& to, glm::vec3& out) const {
  const float d = glm::distance(from, to);
  if (!(d > TooLargeSegment) || !(DivideCoefficient > 0)) return false;
  // With the defaults, a leg from x = 0 to x = 2 is longer than 1.5 and gets its corner at x =
  // 0.25.
  out = from + (to - from) / d * (1.0f / DivideCoefficient);
  return true;
}

bool MainMiniMap::EnsureRoute() {
  if (!Base || Base->pointCount() == 0) return false;
  const int n = Base->pointCount();
  const Curve now{Base, StartPoint, Direction, n, TooLargeSegment, DivideCoefficient};
  if (now == laidOut_ && !anchors_.empty()) return true;
  laidOut_ = now;
  const int step = Direction == ::Line::Dir::Clockwise ? -1 : 1;
  // The second modulo folds negative values into range: with n = 5, a StartPoint of -1 becomes 4.
  const int start = ((StartPoint % n) + n) % n;
  const auto& points = Base->points();
  anchors_.assign(static_cast<std::size_t>(n), glm::vec3(0.0f));
  for (int k = 0; k < n; ++k) {
    const int i = (((start + k * step) % n) + n) % n;
    // A null point leaves its anchor at the origin, so the indices of all tables stay aligned.
    if (points[static_cast<std::size_t>(i)])
      anchors_[static_cast<std::size_t>(k)] = points[static_cast<std::size_t>(i)]->position();
  }
  runLength_.assign(static_cast<std::size_t>(n) + 1, 0.0);
  for (int k = 0; k < n; ++k) {
    const glm::vec3& a = anchors_[static_cast<std::size_t>(k)];
    const glm::vec3& b = anchors_[static_cast<std::size_t>((k + 1) % n)];
    runLength_[static_cast<std::size_t>(k) + 1] =
        runLength_[static_cast<std::size_t>(k)] + glm::distance(a, b);
  }
  route_.clear();
  anchorEnd_.assign(static_cast<std::size_t>(n), 0);
  for (int k = 0; k < n; ++k) {
    glm::vec3 corner;
    if (k > 0 && Corner(anchors_[static_cast<std::size_t>(k) - 1],
                        anchors_[static_cast<std::size_t>(k)], corner))
      route_.push_back(corner);
    route_.push_back(anchors_[static_cast<std::size_t>(k)]);
    anchorEnd_[static_cast<std::size_t>(k)] = static_cast<int>(route_.size()) - 1;
  }
  // Matches no leg, so the next partial draw rewrites the line from the new route.
  shownLeg_ = -2;
  return true;
}

int MainMiniMap::LegAt(float t) const {
  const int n = static_cast<int>(anchors_.size());
  const double d = static_cast<double>(t) * runLength_.back();
  // The first leg whose end is at or past the distance: a point on an anchor ends the leg
  // that arrives there.
  const auto it = std::lower_bound(runLength_.begin() + 1, runLength_.end(), d);
  // On a square of side 2, t = 0.5 gives d = 4, found at index 2, hence leg 1. The clamp covers a
  // distance rounded past the last entry.
  return std::clamp(static_cast<int>(it - runLength_.begin()) - 1, 0, n - 1);
}

void MainMiniMap::Redraw(float t) {
  if (!Line || !EnsureRoute()) return;
  if (t <= 0) {
    Line->loop = false;
    Line->SetPositionCount(0);
    shownLeg_ = -1;
    MiniMapView::MarkDirty(services());
    return;
  }
  if (t >= 1) {
    Line->loop = true;
    Line->SetPositions(route_);
    // One past the last leg, so a share falling back below 1 rewrites the closed line.
    shownLeg_ = static_cast<int>(anchors_.size());
    if (PlayerIcon) PlayerIcon->gameObject()->SetActive(false);
    MiniMapView::MarkDirty(services());
    return;
  }
  const glm::vec3 p = Base->GetPointAt(t, StartPoint, Direction);
  const int leg = LegAt(t);
  const int kept = anchorEnd_[static_cast<std::size_t>(leg)] + 1;
  if (leg != shownLeg_) {
    // Only when the dot passes an anchor (or steps back over one) is the body rewritten.
    Line->SetPositions(std::vector<glm::vec3>(route_.begin(), route_.begin() + kept));
    shownLeg_ = leg;
  }
  glm::vec3 corner;
  const bool hasCorner = Corner(anchors_[static_cast<std::size_t>(leg)], p, corner);
  // Setting the count first drops the old tail and makes room: with kept = 3 and a corner, the
  // corner goes to index 3 and the dot to 4.
  Line->SetPositionCount(kept + (hasCorner ? 2 : 1));
  if (hasCorner) Line->SetPosition(kept, corner);
  Line->SetPosition(Line->positionCount() - 1, p);
  Line->loop = false;
  if (PlayerIcon) {
    PlayerIcon->gameObject()->SetActive(true);
    PlayerIcon->SetLocalPosition(p);
  }
  MiniMapView::MarkDirty(services());
}
