#pragma once
// Runs the menu path's dots along it on real time (also while a window holds game time at 0).
#include "platform/engine.h"

class MenuLine;

class CurveBlinkControl : public platform::Component {
 public:
  MenuLine* Curve = nullptr;
  float Speed = 1;
  float offsetX = 0;

  void Update() override;
};
