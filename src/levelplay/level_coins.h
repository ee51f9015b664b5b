#pragma once
// Before the first frame the level puts its coins on a share of its checkpoints: one on the
// first level, floor(CoinsRange x checkpoints) chosen at random elsewhere.
#include "levels/game_config.h"
#include "platform/engine.h"

class LevelCoins : public platform::Component {
 public:
  GameConfig Config;

  void Start() override;
  // Coins placed by this level (for tests and the simulator).
  int Placed() const { return placed_; }

 private:
  int placed_ = 0;
};
