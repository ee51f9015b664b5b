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
core::Result<void> ReadPositive(const platform::Json& j, const char* key, const std::string& path,
                                float& out) {
  const platform::Json* m = platform::JsonMember(j, key);
  if (!m) return {};
  if (!m->is_number()) return core::Fail(path + ": field \"" + key + "\": not a number");
  const auto v = platform::JsonToFloat(*m);
  if (!v)
    return core::Fail(path + ": field \"" + key + "\": " + platform::DumpJson(*m) +
                      " is out of range");
  if (*v <= 0) return core::Fail(path + ": field \"" + key + "\": must be a positive number");
  out = *v;
  return {};
}
}  // namespace

core::Result<GameplayConfig> GameplayConfig::Load(const std::string& path) {
  auto json = platform::ReadJsonFile(path);
  if (!json) return core::Fail(json.error());
  return Parse(*json, path);
}

core::Result<GameplayConfig> GameplayConfig::Parse(const platform::Json& document,
                                                   const std::string& path) {
  const platform::Json* json = &document;
  if (!json->is_object()) return core::Fail(path + ": not a JSON object");
  GameplayConfig c;
  for (auto [key, field] :
       {std::pair{"zoneRadiusGreen", &c.zoneRadiusGreen},
        std::pair{"zoneRadiusOrange", &c.zoneRadiusOrange},
        std::pair{"zoneRadiusRed", &c.zoneRadiusRed}, std::pair{"speedMin", &c.speedMin},
        std::pair{"speedMax", &c.speedMax}, std::pair{"extraSpeed", &c.extraSpeed},
        std::pair{"finishGateWidth", &c.finishGateWidth},
        std::pair{"finishGateDepth", &c.finishGateDepth}, std::pair{"dotRadius", &c.dotRadius}}) {
    auto r = ReadPositive(*json, key, path, *field);
    if (!r) return core::Fail(r.error());
  }
  if (const platform::Json* m = platform::JsonMember(*json, "levelStep")) {
    const auto step = platform::JsonToInt(*m);
    if (!m->is_number_integer() || !step || *step < 1)
      return core::Fail(path +
                        ": field \"levelStep\": must be a whole number from 1 to 2147483647");
    c.levelStep = *step;
  }
  if (!(c.zoneRadiusGreen < c.zoneRadiusOrange && c.zoneRadiusOrange < c.zoneRadiusRed))
    return core::Fail(
        path + ": fields \"zoneRadiusGreen\" < \"zoneRadiusOrange\" < \"zoneRadiusRed\" must hold");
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
