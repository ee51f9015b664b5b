#pragma once
// Raises the three-star threshold from a given main level on.
#include "platform/engine.h"

class ProgressControl;

class PointsDifficult : public platform::Component {
 public:
  ProgressControl* Progress = nullptr;
  int HarderLevel = 9;
  float NewHighProgress = 0.95f;

  void Start() override;
};
