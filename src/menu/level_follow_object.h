#pragma once
// A marker that runs along the menu curve from a few tiles back to the level to play next,
// leaving a point where it stops; it can scroll the list along with it.
#include <functional>

#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/template.h"

class BezierCurve;
namespace platform::ui {
class ScrollRect;
}

class LevelFollowObject : public platform::Component {
 public:
  platform::Template Point;
  platform::ui::ScrollRect* Scroll = nullptr;
  platform::GameObject* Trail = nullptr;
  platform::GameObject* FollowObject = nullptr;
  BezierCurve* Curve = nullptr;
  float Speed = 5;
  float Delay = 3;
  int CurrentLevel = 1;
  int DeltaLevel = 3;
  // The curve anchor of a main level's tile. Packs stand between main levels, so a level's
  // anchor is not its index; empty: the index is taken as the anchor.
  std::function<int(int)> AnchorOfLevel;
  // Where the markers it leaves go (the follower's own parent when empty).
  platform::Transform* PointParent = nullptr;

  void Awake() override;
  void MoveToLevel(int Level);
  void StopScroll();
  bool Arrived() const { return arrived_; }

 private:
  core::Sequence Follow(int Level);
  core::Sequence ScrollAlong(int Level);
  void Leave();
  core::SequenceId follow_ = 0, scroll_ = 0;
  bool arrived_ = true;
};
