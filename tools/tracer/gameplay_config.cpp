/*
 * Loads the shared numbers from a JSON object and refuses the file unless they fit together, so
 * later code can divide by them and compare them without checks of its own. Loading stops at the
 * first problem, and its message starts with the path.
 */
#include "gameplay_config.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace tracer {
namespace {

core::Result<void> ReadNumber(const nlohmann::json& doc, const std::string& path, const char* key,
                              double& out) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_number()) {
    return core::Fail(path + ": \"" + key + "\" must be a number");
  }
  out = it->get<double>();
  return {};
}

}  // namespace

core::Result<GameplayConfig> GameplayConfig::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return core::Fail(path + ": cannot open");
  // The false argument turns parse exceptions off; bad syntax comes back as a discarded value,
  // tested next.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return core::Fail(path + ": not a JSON object");

  GameplayConfig c;
  // The table below holds pointers to double, so this int field is read through a local and
  // converted after the loop.
  double levelStep = 0;
  const std::pair<const char*, double*> fields[] = {
      {"levelSpan", &c.levelSpan},
      {"pictureSizeAtScaleOne", &c.pictureSizeAtScaleOne},
      {"zoneRadiusGreen", &c.zoneRadiusGreen},
      {"zoneRadiusOrange", &c.zoneRadiusOrange},
      {"zoneRadiusRed", &c.zoneRadiusRed},
      {"zoneMargin", &c.zoneMargin},
      {"speedMin", &c.speedMin},
      {"speedMax", &c.speedMax},
      {"levelStep", &levelStep},
      {"extraSpeed", &c.extraSpeed},
      {"minReactionTime", &c.minReactionTime},
      {"minTurnDegrees", &c.minTurnDegrees},
      {"minCornerDegrees", &c.minCornerDegrees},
      {"finishGateWidth", &c.finishGateWidth},
      {"finishGateDepth", &c.finishGateDepth},
  };
  // Every key in the table is required: the struct's defaults never stand in for a missing one.
  for (const auto& [key, out] : fields) {
    if (auto r = ReadNumber(doc, path, key, *out); !r) return core::Fail(r.error());
  }
  c.levelStep = int(levelStep);
  // Comparing the truncated value with the original rejects 8.5, since 8 != 8.5. The lower bound
  // keeps SpeedForMainLevel from dividing by zero.
  if (c.levelStep < 1 || c.levelStep != levelStep) {
    return core::Fail(path + ": \"levelStep\" must be a positive whole number");
  }
  if (!(c.zoneRadiusGreen > 0 && c.zoneRadiusGreen < c.zoneRadiusOrange &&
        c.zoneRadiusOrange < c.zoneRadiusRed)) {
    return core::Fail(path + ": zone radii must grow from green to orange to red");
  }
  if (!(c.speedMin > 0 && c.speedMin <= c.speedMax)) {
    return core::Fail(path + ": \"speedMin\" must be positive and not above \"speedMax\"");
  }
  if (!(c.levelSpan > 0 && c.pictureSizeAtScaleOne > 0 && c.extraSpeed > 0)) {
    return core::Fail(
        path + ": \"levelSpan\", \"pictureSizeAtScaleOne\" and \"extraSpeed\" must be positive");
  }
  return c;
}

double GameplayConfig::SpeedForMainLevel(int levelIndex) const {
  // With the default values a level adds 1.0 / 8 = 0.125, so index 4 runs at 2.3, and index 8 and
  // all later ones at 2.8.
  const int lvl = std::clamp(levelIndex, 0, levelStep);
  return speedMin + (speedMax - speedMin) / levelStep * lvl;
}

}  // namespace tracer
