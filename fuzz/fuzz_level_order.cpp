// The main levels' order file (assets/levels/main/order.json): a list of names, or
// {"enabled": bool, "levels": [...]}; what it reads then orders a catalog of five levels, which
// must never end empty nor hold a level that was not authored.
#include <cstdlib>
#include <string>

#include "fuzz_common.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "platform/engine.h"
#include "platform/game_object.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static platform::Engine engine;
  auto json = platform::ParseJson(fuzz::Text(data, size), "order.json");
  if (!json) return 0;
  auto order = leveldata::LevelFile::ParseOrder(*json, "order.json");
  if (!order) return 0;
  MainLevelFiles files;
  files.Order = std::move(order->levels);
  files.OrderEnabled = order->enabled;
  static const char* const kNames[] = {"Drop", "Apple", "Lemon", "Egg", "Tangerine"};
  for (const char* name : kNames) {
    LevelParams level;
    level.Name = name;
    files.Levels.push_back(level);
  }
  PellmarLevel* catalog = LevelCatalogLoader::CreateCatalog(engine, std::move(files));
  if (!catalog) std::abort();
  const int count = catalog->GetLevelCount();
  if (count < 1 || count > 5) std::abort();
  for (const LevelParams& level : catalog->GetLevels())
    if (catalog->GetProgress(level.Name) < 0) std::abort();
  engine.DestroyImmediate(catalog->gameObject());
  return 0;
}
