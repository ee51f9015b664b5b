#pragma once
// Tunable values of the splash and the menu from assets/config/menu.json: the splash wait,
// the curve's spacing, the author's switches and the star locks. A missing file or field keeps
// the built-in value; a bad one is reported naming the file and the field.
#include <string>
#include <vector>

#include "core/result.h"
#include "platform/json.h"

namespace scenes {

struct MenuConfig {
  struct StarLock {
    int level = 0;
    int stars = 0;
  };
  double splashSeconds = 5;
  float curveWidth = 4.2f;
  float curveHeight = 1.8f;
  bool openAllLevels = false;
  bool clearAllProgress = false;
  bool testAnimations = false;
  std::vector<StarLock> starLocks;

  static core::Result<MenuConfig> Load(const std::string& path);
  // The same from a parsed document; `path` names it in messages.
  static core::Result<MenuConfig> Parse(const platform::Json& json, const std::string& path);
  // <assets>/config/menu.json, read once; on error the built-in values with one log line.
  static const MenuConfig& Get();
  static void Set(const MenuConfig& config);
};

}  // namespace scenes
