/*
 * Turns the level data's checked values into floats and keeps one shared set of them for the game,
 * filled on the first Get or by Set.
 */
#include "scenes/gameplay_config.h"

#include <optional>

#include "core/log.h"
#include "platform/backend.h"

namespace scenes {

namespace {
// Empty means that neither Get nor Set has filled it yet.
std::optional<GameplayConfig>& Slot() {
  static std::optional<GameplayConfig> config;
  return config;
}

}  // namespace

core::Result<GameplayConfig> GameplayConfig::Load(const std::string& path) {
  auto values = leveldata::GameplayConfig::Load(path);
  if (!values) return core::Fail(values.error());
  return From(*values);
}

core::Result<GameplayConfig> GameplayConfig::Parse(const platform::Json& json,
                                                   const std::string& path) {
  auto values = leveldata::GameplayConfig::Parse(json, path);
  if (!values) return core::Fail(values.error());
  return From(*values);
}

// A field added to the struct must be copied here too, or it keeps its default whatever the file
// says.
GameplayConfig GameplayConfig::From(const leveldata::GameplayConfig& v) {
  GameplayConfig c;
  c.zoneRadiusGreen = static_cast<float>(v.zoneRadiusGreen);
  c.zoneRadiusOrange = static_cast<float>(v.zoneRadiusOrange);
  c.zoneRadiusRed = static_cast<float>(v.zoneRadiusRed);
  c.speedMin = static_cast<float>(v.speedMin);
  c.speedMax = static_cast<float>(v.speedMax);
  c.levelStep = v.levelStep;
  c.extraSpeed = static_cast<float>(v.extraSpeed);
  c.finishGateWidth = static_cast<float>(v.finishGateWidth);
  c.finishGateDepth = static_cast<float>(v.finishGateDepth);
  c.dotRadius = static_cast<float>(v.dotRadius);
  return c;
}

const GameplayConfig& GameplayConfig::Get() {
  auto& slot = Slot();
  if (!slot) {
    auto loaded = Load(platform::AssetsPath() + "/config/gameplay.json");
    // A failed load fills the slot as well, so later calls neither try the file again nor repeat
    // the error.
    if (!loaded) core::Log::Error(loaded.error() + " (using built-in values)");
    slot = loaded ? loaded.value() : GameplayConfig{};
  }
  return *slot;
}

// Before the first Get this keeps the file from being read; later it overwrites the slot in place,
// so references Get handed out see the new values.
void GameplayConfig::Set(const GameplayConfig& config) { Slot() = config; }

}  // namespace scenes
