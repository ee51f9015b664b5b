#pragma once
// A marker that runs along the menu curve from a few tiles back to the level to play next,
// leaving a point where it stops; it can scroll the list along with it.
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
