/*
 * Turns the menu's JSON settings into a checked MenuConfig and keeps one copy for the whole
 * program. Load reads the file and hands the document to Parse, which starts from the built-in
 * values and overwrites the fields it finds. The first bad field ends the parse with an error, so
 * a half-read configuration is not returned. Get fills the shared slot on first use, and Set
 * writes to the same slot.
 */
#include "scenes/menu_config.h"

#include <cmath>
#include <optional>

#include "core/log.h"
#include "platform/backend.h"
#include "platform/json.h"

namespace scenes {

namespace {

// Empty until the first Get or Set. A Set made before any Get fills it, so the file is then not
// read at all.
std::optional<MenuConfig>& Slot() {
  static std::optional<MenuConfig> config;
  return config;
}

// A missing key leaves `out` as it was, which is how the built-in value survives. Zero passes
// here; Parse refuses it for the curve sizes afterwards.
core::Result<void> Positive(const platform::Json& j, const char* key, const std::string& path,
                            double& out) {
  const platform::Json* m = platform::JsonMember(j, key);
  if (!m) return {};
  // Checked as the float the menu keeps: 1e300 is finite as a double, not as a float.
  const auto v = platform::JsonToFloat(*m);
  if (!v || *v < 0)
    return core::Fail(path + ": field \"" + key +
                      "\": must be a number of 0 or more that fits a float");
  out = *v;
  return {};
}

core::Result<void> Flag(const platform::Json& j, const char* key, const std::string& path,
                        bool& out) {
  // Absence is tested first, so that a failed JsonBool below can only mean a member that is
  // present but bad.
  if (!platform::JsonMember(j, key)) return {};
  auto v = platform::JsonBool(j, key);
  if (!v) return core::Fail(path + ": field \"" + key + "\": expected true or false");
  out = *v;
  return {};
}

}  // namespace

core::Result<MenuConfig> MenuConfig::Load(const std::string& path) {
  auto json = platform::ReadJsonFile(path, platform::kConfigFileCap);
  if (!json) return core::Fail(json.error());
  return Parse(*json, path);
}

core::Result<MenuConfig> MenuConfig::Parse(const platform::Json& document,
                                           const std::string& path) {
  const platform::Json* json = &document;
  if (!json->is_object()) return core::Fail(path + ": not a JSON object");
  MenuConfig c;
  // Positive writes doubles while the curve sizes are floats, so they pass through these two and
  // are cast back after the checks.
  double width = c.curveWidth, height = c.curveHeight;
  for (auto [key, out] : {std::pair{"splashSeconds", &c.splashSeconds},
                          std::pair{"curveWidth", &width}, std::pair{"curveHeight", &height}})
    if (auto r = Positive(*json, key, path, *out); !r) return core::Fail(r.error());
  if (!(width > 0) || !(height > 0))
    return core::Fail(path + ": fields \"curveWidth\" and \"curveHeight\" must be above 0");
  c.curveWidth = static_cast<float>(width);
  c.curveHeight = static_cast<float>(height);
  for (auto [key, out] : {std::pair{"openAllLevels", &c.openAllLevels},
                          std::pair{"clearAllProgress", &c.clearAllProgress},
                          std::pair{"testAnimations", &c.testAnimations}})
    if (auto r = Flag(*json, key, path, *out); !r) return core::Fail(r.error());
  if (const platform::Json* locks = platform::JsonMember(*json, "starLocks")) {
    if (!locks->is_array()) return core::Fail(path + ": field \"starLocks\": expected a list");
    for (std::size_t i = 0; i < locks->size(); ++i) {
      const std::string field = "starLocks[" + std::to_string(i) + "]";
      const platform::Json* levelValue = platform::JsonMember((*locks)[i], "level");
      const platform::Json* starsValue = platform::JsonMember((*locks)[i], "stars");
      // A missing or non-integer value becomes -1 and fails the same test as a negative one:
      // {"level": 3} as the first entry gives stars = -1 and an error naming starLocks[0].stars.
      const int level = levelValue ? platform::JsonToInt(*levelValue).value_or(-1) : -1;
      const int stars = starsValue ? platform::JsonToInt(*starsValue).value_or(-1) : -1;
      if (level < 0)
        return core::Fail(path + ": field \"" + field +
                          ".level\": expected a level index (0 or more)");
      if (stars < 0)
        return core::Fail(path + ": field \"" + field +
                          ".stars\": expected a star count (0 or more)");
      c.starLocks.push_back({level, stars});
    }
  }
  return c;
}

const MenuConfig& MenuConfig::Get() {
  auto& slot = Slot();
  if (!slot) {
    auto loaded = Load(platform::AssetsPath() + "/config/menu.json");
    if (!loaded) core::Log::Error(loaded.error() + " (using built-in values)");
    // The built-in values are stored after a failure too, so later calls neither read the file
    // again nor repeat the log line.
    slot = loaded ? loaded.value() : MenuConfig{};
  }
  return *slot;
}

// Replaces the stored value in place, so references handed out earlier by Get see the new
// settings.
void MenuConfig::Set(const MenuConfig& config) { Slot() = config; }

}  // namespace scenes
