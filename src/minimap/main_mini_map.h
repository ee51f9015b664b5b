#pragma once
// The mini-map's progress line: from the start anchor along the anchor polygon to the dot's
// place, with the player icon at its end; closed, without the icon, at the finish.
//
// The way share changes every frame but the line only at its end: the anchors with their
// corner points are laid out once per level, and a new share looks its leg up in the table of
// running lengths and rewrites the last points of the line.
#include <vector>

#include <glm/glm.hpp>

#include "levelplay/line.h"
#include "platform/engine.h"
#include "platform/render.h"

class BezierCurve;

class MainMiniMap : public platform::Component {
 public:
  // `Progress = share` stores the share and redraws, as the way progress sets it.
  class ProgressValue {
   public:
    explicit ProgressValue(MainMiniMap& owner) : owner_(owner) {}
    ProgressValue(const ProgressValue&) = delete;
    ProgressValue& operator=(float share) {
      owner_.SetProgress(share);
      return *this;
    }
    ProgressValue& operator=(const ProgressValue&) = delete;
    operator float() const { return owner_.progress; }

   private:
    MainMiniMap& owner_;
  };

  // Set by the level controller when the level is built.
  BezierCurve* Base = nullptr;
  ::Line::Dir Direction = ::Line::Dir::Clockwise;
  int StartPoint = 0;

  platform::LineRenderer* Line = nullptr;
  platform::Transform* PlayerIcon = nullptr;
  float progress = 0;
  ProgressValue Progress{*this};
  float DivideCoefficient = 4;
  float TooLargeSegment = 1.5f;
  // Preview: while set, every frame redraws TestCurve (or Base) with TestProgress.
  bool Test = false;
  float TestProgress = 0;
  BezierCurve* TestCurve = nullptr;

  void SetProgress(float share);
  float GetProgress() const { return progress; }
  // The anchors moved: lay the route out again (a new curve, start, direction or corner
  // setting is noticed by itself).
  void Rebuild();

  void Update() override;

 private:
  struct Curve {
    BezierCurve* curve = nullptr;
    int start = 0;
    ::Line::Dir dir = ::Line::Dir::Counterclockwise;
    int count = 0;
    float tooLarge = 0, divide = 0;
    bool operator==(const Curve&) const = default;
  };
  bool EnsureRoute();
  void Redraw(float t);
  // The point 1 / DivideCoefficient after `from` toward `to`, when the leg is too long.
  bool Corner(const glm::vec3& from, const glm::vec3& to, glm::vec3& out) const;
  // The leg (0 = from the start anchor) that the share's distance falls on.
  int LegAt(float t) const;

  Curve laidOut_;
  std::vector<glm::vec3> anchors_;  // in travel order
  std::vector<double>
      runLength_;  // runLength_[k]: distance from the start to anchor k (k = n closes)
  std::vector<glm::vec3> route_;  // anchors with the corner points of legs 0..n-2
  std::vector<int> anchorEnd_;    // route_ index of anchor k
  int shownLeg_ = -2;             // the leg the line currently ends on; -2: not drawn yet
};
