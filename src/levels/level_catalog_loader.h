#pragma once
// Builds the main level list from <assets>/levels/main: every NNN_name.json in file-name
// order (bad files left out, one log line each) and the authored order in order.json
// (either a list of names or {"enabled": bool, "levels": [names]}).
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "levels/level_params.h"

namespace platform {
class Engine;
}
class PellmarLevel;

struct MainLevelFiles {
  std::vector<LevelParams> Levels;
  std::vector<std::string> Order;
  bool OrderEnabled = false;
};

class LevelCatalogLoader {
 public:
  // <assets>/levels/main
  static std::string DefaultFolder();
  // A missing folder gives an empty list (logged); a missing order file, no order.
  static MainLevelFiles LoadMainLevels(const std::string& folder,
                                       const LevelFileOptions& options = {});
  // Creates the catalog object (a LevelsOrder and the PellmarLevel) in the active scene, as a
  // scene file would: fields are set before the catalog's creation call runs. Answers the
  // live instance (the earlier one when a catalog already exists).
  static PellmarLevel* CreateCatalog(platform::Engine& engine, MainLevelFiles files);
};
