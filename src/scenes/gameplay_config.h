#pragma once
// Geometry and pace of a level from assets/config/gameplay.json, in the floats the game plays
// with: zone radii, the dot's speed range and the finish gate. The file is read and checked by
// the level data's reader; a missing file or field keeps the built-in value (logged once).
#include <string>

#include "core/result.h"
#include "leveldata/gameplay_config.h"
#include "platform/json.h"

namespace scenes {

struct GameplayConfig {
  float zoneRadiusGreen = 0.15f;
  float zoneRadiusOrange = 0.26f;
  float zoneRadiusRed = 0.38f;
  float speedMin = 1.8f;  // Diapozone minimum
  float speedMax = 2.8f;  // Diapozone maximum
  int levelStep = 8;
  float extraSpeed = 2.3f;  // the dot's authored speed
  float finishGateWidth = 0.7f;
  float finishGateDepth = 0.16f;
  float dotRadius = 0.05f;  // the dot's collider

  // Fails naming the file and the field; a field of the wrong type or a bad value is an error.
  static core::Result<GameplayConfig> Load(const std::string& path);
  // The same checks on a document already read; `source` names it in errors.
  static core::Result<GameplayConfig> Parse(const platform::Json& json, const std::string& source);
  static GameplayConfig From(const leveldata::GameplayConfig& values);
  // <assets>/config/gameplay.json, read once; on error the defaults with one log line.
  static const GameplayConfig& Get();
  // Tests and tools replace what Get answers.
  static void Set(const GameplayConfig& config);
};

}  // namespace scenes
