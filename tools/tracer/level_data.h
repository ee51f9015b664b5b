#pragma once
// The builder makes the game's own level data: the level files, the gameplay values, the
// playability rules and their plane vector go by their own names here.
#include "leveldata/gameplay_config.h"
#include "leveldata/level_file.h"
#include "leveldata/playability.h"
#include "leveldata/vec2.h"

namespace tracer {

using leveldata::GameplayConfig;
using leveldata::LevelData;
using leveldata::LevelFile;
using leveldata::PackData;
using leveldata::Playability;
using leveldata::PlayabilityRules;
using leveldata::Vec2;
using leveldata::Violation;

}  // namespace tracer
