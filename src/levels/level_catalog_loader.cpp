#include "levels/level_catalog_loader.h"

#include <algorithm>
#include <filesystem>

#include "core/log.h"
#include "levels/levels_order.h"
#include "levels/pellmar_level.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/json.h"

namespace {

constexpr const char* kOrderFile = "order.json";

// order.json: a list of names, or {"enabled": bool, "levels": [names]}. A bad file gives no
// order (the catalog then sorts), with one log line.
void ReadOrder(const std::string& path, MainLevelFiles& out) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  auto json = platform::ReadJsonFile(path);
  if (!json) {
    core::Log::Error(json.error());
    return;
  }
  const platform::Json* list = &*json;
  bool enabled = true;
  if (json->is_object()) {
    list = platform::JsonMember(*json, "levels");
    if (platform::JsonMember(*json, "enabled")) {
      auto flag = platform::JsonBool(*json, "enabled");
      if (!flag) {
        core::Log::Error(path + ": field \"enabled\": expected true or false");
        return;
      }
      enabled = *flag;
    }
    if (!list) {
      core::Log::Error(path + ": field \"levels\": missing");
      return;
    }
  }
  if (!list->is_array()) {
    core::Log::Error(path + ": field \"levels\": expected a list of level names");
    return;
  }
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_string()) {
      core::Log::Error(path + ": field \"levels[" + std::to_string(i) +
                       "]\": expected a level name");
      return;
    }
    names.push_back((*list)[i].get<std::string>());
  }
  out.Order = std::move(names);
  out.OrderEnabled = enabled;
}

}  // namespace

std::string LevelCatalogLoader::DefaultFolder() { return platform::AssetsPath() + "/levels/main"; }

MainLevelFiles LevelCatalogLoader::LoadMainLevels(const std::string& folder,
                                                  const LevelFileOptions& options) {
  MainLevelFiles out;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const auto& p = it->path();
    if (p.extension() == ".json" && p.filename() != kOrderFile) files.push_back(p);
  }
  if (ec) {
    core::Log::Error(folder + ": cannot read the level folder (" + ec.message() + ")");
    return out;
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  for (const auto& file : files) {
    auto level = LevelFile::Load(file.string(), options);
    if (!level) {
      core::Log::Error(level.error());
      continue;
    }
    out.Levels.push_back(LevelFile::ToParams(*level));
  }
  ReadOrder((std::filesystem::path(folder) / kOrderFile).string(), out);
  return out;
}

PellmarLevel* LevelCatalogLoader::CreateCatalog(platform::Engine& engine, MainLevelFiles files) {
  engine.BeginBatch();
  platform::GameObject* go = engine.CreateObject("PellmarLevel");
  auto* order = go->AddComponent<LevelsOrder>();
  order->SetOrder(std::move(files.Order));
  order->isEnabled = files.OrderEnabled;
  auto* catalog = go->AddComponent<PellmarLevel>();
  catalog->Levels = std::move(files.Levels);
  catalog->LevelsOrderManager = order;
  engine.EndBatch();
  return PellmarLevel::instance.get();
}
