#pragma once
// The geometry and pace numbers that the level builder shares with the game
// (assets/config/gameplay.json).
#include <string>

#include "core/result.h"

namespace tracer {

struct GameplayConfig {
  double levelSpan = 10;             // widest side of a level's anchors
  double pictureSizeAtScaleOne = 1;  // side of a picture drawn with scale 1, centred on the origin
  double zoneRadiusGreen = 0.15;
  double zoneRadiusOrange = 0.26;
  double zoneRadiusRed = 0.38;
  double zoneMargin = 0.1;  // free space kept between zones and legs
  double speedMin = 1.8;    // Diapozone of the main levels
  double speedMax = 2.8;
  int levelStep = 8;
  double extraSpeed = 2.3;  // extra-pack levels run at the dot's authored speed
  double minReactionTime = 0.3;
  double minTurnDegrees = 8;     // smaller turns count as a straight line
  double minCornerDegrees = 35;  // sharper corners make the offset lines spike
  double finishGateWidth = 0.7;
  double finishGateDepth = 0.16;

  static core::Result<GameplayConfig> Load(const std::string& path);

  // min + (max - min) / LevelStep * clamp(levelIndex, 0, LevelStep).
  double SpeedForMainLevel(int levelIndex) const;
};

}  // namespace tracer
