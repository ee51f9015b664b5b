#pragma once
// The geometry and pace numbers the game and the level builder share
// (assets/config/gameplay.json): zone radii, the dot's speed range, the finish gate, and the
// margins the builder keeps. A missing field keeps the built-in value, which is the shipped one.
#include <string>

#include "core/result.h"
#include "platform/json.h"

namespace leveldata {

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
  double dotRadius = 0.05;  // the dot's collider

  // Fails naming the file and the field; a field of the wrong type or a bad value is an error.
  // Every number must also be finite as the float the game keeps it in.
  static core::Result<GameplayConfig> Load(const std::string& path);
  // The same checks on a document already read; `source` names it in errors.
  static core::Result<GameplayConfig> Parse(const platform::Json& json, const std::string& source);

  // min + (max - min) / LevelStep * clamp(levelIndex, 0, LevelStep).
  double SpeedForMainLevel(int levelIndex) const;
};

}  // namespace leveldata
