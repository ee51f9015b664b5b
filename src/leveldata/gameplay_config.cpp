/*
 * Reads the shared gameplay numbers from JSON over their built-in defaults and derives a level's
 * speed from them. Load reads the file and hands it to Parse, which checks each field on its own
 * and then the rules between fields. The first failure ends the work with an error, so a caller
 * receives a fully checked config or none.
 */
#include "leveldata/gameplay_config.h"

#include <algorithm>

namespace leveldata {
namespace {

enum class Sign { Positive, NotNegative };

core::Result<void> ReadNumber(const platform::Json& j, const char* key, const std::string& path,
                              Sign sign, double& out) {
  const platform::Json* m = platform::JsonMember(j, key);
  // A missing field is a success and leaves the default in `out`.
  if (!m) return {};
  if (!m->is_number()) return core::Fail(path + ": field \"" + key + "\": not a number");
  // Checked as a float, yet stored below as the double that was read.
  if (!platform::JsonToFloat(*m))
    return core::Fail(path + ": field \"" + key + "\": " + platform::DumpJson(*m) +
                      " is out of range");
  const double v = m->get<double>();
  if (sign == Sign::Positive && v <= 0)
    return core::Fail(path + ": field \"" + key + "\": must be a positive number");
  if (sign == Sign::NotNegative && v < 0)
    return core::Fail(path + ": field \"" + key + "\": must not be negative");
  out = v;
  return {};
}

}  // namespace

core::Result<GameplayConfig> GameplayConfig::Load(const std::string& path) {
  auto json = platform::ReadJsonFile(path, platform::kConfigFileCap);
  if (!json) return core::Fail(json.error());
  return Parse(*json, path);
}

core::Result<GameplayConfig> GameplayConfig::Parse(const platform::Json& json,
                                                   const std::string& path) {
  if (!json.is_object()) return core::Fail(path + ": not a JSON object");
  GameplayConfig c;
  // Each row ties a key to its field and sign rule, so a new plain number needs only a row here.
  const struct {
    const char* key;
    double* field;
    Sign sign;
  } numbers[] = {
      {"levelSpan", &c.levelSpan, Sign::Positive},
      {"pictureSizeAtScaleOne", &c.pictureSizeAtScaleOne, Sign::Positive},
      {"zoneRadiusGreen", &c.zoneRadiusGreen, Sign::Positive},
      {"zoneRadiusOrange", &c.zoneRadiusOrange, Sign::Positive},
      {"zoneRadiusRed", &c.zoneRadiusRed, Sign::Positive},
      {"zoneMargin", &c.zoneMargin, Sign::NotNegative},
      {"speedMin", &c.speedMin, Sign::Positive},
      {"speedMax", &c.speedMax, Sign::Positive},
      {"extraSpeed", &c.extraSpeed, Sign::Positive},
      {"minReactionTime", &c.minReactionTime, Sign::NotNegative},
      {"minTurnDegrees", &c.minTurnDegrees, Sign::NotNegative},
      {"minCornerDegrees", &c.minCornerDegrees, Sign::NotNegative},
      {"finishGateWidth", &c.finishGateWidth, Sign::Positive},
      {"finishGateDepth", &c.finishGateDepth, Sign::Positive},
      {"dotRadius", &c.dotRadius, Sign::Positive},
  };
  for (const auto& n : numbers) {
    auto r = ReadNumber(json, n.key, path, n.sign, *n.field);
    if (!r) return core::Fail(r.error());
  }
  if (const platform::Json* m = platform::JsonMember(json, "levelStep")) {
    const auto step = platform::JsonToInt(*m);
    if (!m->is_number_integer() || !step || *step < 1)
      return core::Fail(path +
                        ": field \"levelStep\": must be a whole number from 1 to 2147483647");
    c.levelStep = *step;
  }
  // Equal radii fail too. Compared after all fields are in, so a file that sets one radius is
  // checked against the defaults of the others.
  if (!(c.zoneRadiusGreen < c.zoneRadiusOrange && c.zoneRadiusOrange < c.zoneRadiusRed))
    return core::Fail(
        path + ": fields \"zoneRadiusGreen\" < \"zoneRadiusOrange\" < \"zoneRadiusRed\" must hold");
  if (c.speedMax < c.speedMin) return core::Fail(path + ": field \"speedMax\": below \"speedMin\"");
  return c;
}

double GameplayConfig::SpeedForMainLevel(int levelIndex) const {
  // Full speed is reached at levelStep and kept after it. With the defaults level 4 runs at 1.8 +
  // 1.0 / 8 * 4 = 2.3, and level 8 and later at 2.8.
  const int lvl = std::clamp(levelIndex, 0, levelStep);
  return speedMin + (speedMax - speedMin) / levelStep * lvl;
}

}  // namespace leveldata
