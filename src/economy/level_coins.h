#pragma once
// Places the level's coins on a share of its checkpoints before the first frame.
#include "platform/engine.h"

struct GameConfig;

class LevelCoins : public platform::Component {
 public:
  const GameConfig* Config = nullptr;  // CoinsRange

  void Start() override;
  // Checkpoints given a coin for `count` checkpoints: one on the first level, else
  // floor(range x count).
  static int CoinCount(int levelIndex, int count, float range);
};
