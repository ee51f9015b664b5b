#pragma once
// The level-file checks with the game's own tuning (the outer zone radius of gameplay.json).
#include "levels/level_file.h"

namespace lumivo {

LevelFileOptions GameLevelFileOptions();

}  // namespace lumivo
