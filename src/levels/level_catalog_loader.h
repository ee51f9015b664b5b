#pragma once
// Builds the main level list from <assets>/levels/main: every NNN_name.json in file-name
// order and the authored order in order.json (either a list of names or
// {"enabled": bool, "levels": [names]}). Stars are stored by a level's place in the list, so a
// file that fails to load keeps its place as a broken record (no curve, no picture, its name
// read from the file or made from the file name), with one log line; the menu shows it locked.
// The extra packs come from <assets>/levels/packs/*.json, in file-name order.
#include <string>
#include <vector>

#include "levels/level_file.h"
#include "levels/level_params.h"
#include "platform/json.h"

namespace platform {
class Engine;
}
class PellmarLevel;
class PurchaseLevelKeeper;
struct PurchaseLevel;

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
  // A record kept in place of a main level whose file failed to load.
  static bool IsBroken(const LevelParams& level) { return !level.Curve; }
  // <assets>/levels/packs
  static std::string DefaultPacksFolder();
  // Good packs in file-name order; a bad pack file is left out with one log line, and so is a
  // level whose name another pack already uses.
  static std::vector<PurchaseLevel> LoadPacks(const std::string& folder,
                                              const LevelFileOptions& options = {});
  // The pack keeper, persistent like the catalog; the live instance when one exists.
  static PurchaseLevelKeeper* CreateKeeper(platform::Engine& engine,
                                           std::vector<PurchaseLevel> packs);
  // Creates the catalog object (a LevelsOrder and the PellmarLevel) in the active scene, as a
  // scene file would: fields are set before the catalog's creation call runs. Answers the
  // live instance (the earlier one when a catalog already exists).
  static PellmarLevel* CreateCatalog(platform::Engine& engine, MainLevelFiles files);
};
