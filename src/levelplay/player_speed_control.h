#pragma once
// Sets the dot's speed for the main level being played: from the slowest on the first level
// up to the fastest from level index LevelStep on.
#include "platform/engine.h"

class PlayerMovement;

class PlayerSpeedControl : public platform::Component {
 public:
  struct Range {
    float min = 1;
    float max = 2;
  };

  PlayerMovement* Player = nullptr;
  Range Diapozone;
  int LevelStep = 8;

  void Awake() override;
  static float SpeedFor(int levelIndex, Range range, int levelStep);
};
