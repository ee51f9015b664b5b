#pragma once
// What the level start window refreshes on the tile that opened it (main and extra tiles).
#include "levels/level_params.h"

class ISetParamsAndUpdate {
 public:
  virtual ~ISetParamsAndUpdate() = default;
  virtual void SetParams(const LevelParams& params) = 0;
  virtual void UpdatePreview() = 0;
};
