#include "scenes/gameplay_config.h"

#include <cmath>
#include <optional>

#include "core/log.h"
#include "platform/backend.h"
#include "platform/json.h"

namespace scenes {

namespace {
std::optional<GameplayConfig>& Slot() {
  static std::optional<GameplayConfig> config;
  return config;
}

// A positive finite number, or the error naming the file and field.
core::Result<void> ReadPositive(const platform::Json& j, const char* key, const std::string& path, float& out) {
  const platform::Json* m = platform::JsonMember(j, key);
  if (!m) return {};
  if (!m->is_number()) return core::Fail(path + ": field \"" + key + "\": not a number");
  const double v = m->get<double>();
  if (!std::isfinite(v) || v <= 0) return core::Fail(path + ": field \"" + key + "\": must be a positive number");
  out = static_cast<float>(v);
  return {};
}
}  // namespace

core::Result<GameplayConfig> GameplayConfig::Load(const std::string& path) {
  auto json = platform::ReadJsonFile(path);
  if (!json) return core::Fail(json.error());
  if (!json->is_object()) return core::Fail(path + ": not a JSON object");
  GameplayConfig c;
  for (auto [key, field] : {std::pair{"zoneRadiusGreen", &c.zoneRadiusGreen}, std::pair{"zoneRadiusOrange", &c.zoneRadiusOrange},
                            std::pair{"zoneRadiusRed", &c.zoneRadiusRed}, std::pair{"speedMin", &c.speedMin},
                            std::pair{"speedMax", &c.speedMax}, std::pair{"extraSpeed", &c.extraSpeed},
                            std::pair{"finishGateWidth", &c.finishGateWidth}, std::pair{"finishGateDepth", &c.finishGateDepth},
                            std::pair{"dotRadius", &c.dotRadius}}) {
    auto r = ReadPositive(*json, key, path, *field);
    if (!r) return core::Fail(r.error());
  }
  if (const platform::Json* m = platform::JsonMember(*json, "levelStep")) {
    if (!m->is_number_integer() || m->get<long long>() < 1)
      return core::Fail(path + ": field \"levelStep\": must be a whole number of at least 1");
    c.levelStep = static_cast<int>(m->get<long long>());
  }
  if (!(c.zoneRadiusGreen < c.zoneRadiusOrange && c.zoneRadiusOrange < c.zoneRadiusRed))
    return core::Fail(path + ": fields \"zoneRadiusGreen\" < \"zoneRadiusOrange\" < \"zoneRadiusRed\" must hold");
  if (c.speedMax < c.speedMin) return core::Fail(path + ": field \"speedMax\": below \"speedMin\"");
  return c;
}

const GameplayConfig& GameplayConfig::Get() {
  auto& slot = Slot();
  if (!slot) {
    auto loaded = Load(platform::AssetsPath() + "/config/gameplay.json");
    if (!loaded) core::Log::Error(loaded.error() + " (using built-in values)");
    slot = loaded ? loaded.value() : GameplayConfig{};
  }
  return *slot;
}

void GameplayConfig::Set(const GameplayConfig& config) { Slot() = config; }

}  // namespace scenes
