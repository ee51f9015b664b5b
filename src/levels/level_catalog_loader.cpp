/*
 * Builds the main level list and the extra packs from folders of JSON files, and puts them into
 * the scene. The Load functions list a folder, sort it by file name and convert the files to
 * records; the Create functions move those records into components on a new object. Failures are
 * logged and not returned. A bad main level keeps its place because its index matters, while a bad
 * pack is dropped.
 */
#include "levels/level_catalog_loader.h"

#include <algorithm>
#include <filesystem>

#include "core/log.h"
#include "levels/levels_order.h"
#include "levels/pellmar_level.h"
#include "levels/purchase_level_keeper.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/json.h"

namespace {

constexpr const char* kOrderFile = "order.json";

// A bad order file gives no order (the catalog then sorts), with one log line.
void ReadOrder(const std::string& path, MainLevelFiles& out) {
  // With the error code, a path that cannot be examined counts as absent instead of throwing. A
  // missing order file is normal and is not logged.
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  auto order = leveldata::LevelFile::LoadOrder(path);
  if (!order) {
    core::Log::Error(order.error());
    return;
  }
  out.Order = std::move(order->levels);
  out.OrderEnabled = order->enabled;
}

// The name a broken level file goes by: its own "name" when that much can be read, otherwise
// the file name without its number ("018_light_bulb.json" -> "Light Bulb"), which is how the
// level files are named after their levels. The order list finds it under that name.
std::string BrokenLevelName(const std::filesystem::path& file) {
  // A level can fail its checks and still be valid JSON, so the file is read again just for its
  // name.
  if (auto json = platform::ReadJsonFile(file.string(), platform::kLevelFileCap);
      json && json->is_object())
    if (auto name = platform::JsonString(*json, "name"); name && !name->empty()) return *name;
  std::string stem = file.stem().string();
  const std::size_t us = stem.find('_');
  // The position must be above 0 because all_of is true for an empty range, which would strip a
  // leading underscore as if a number stood before it. In "018_light_bulb" the underscore is at 3
  // and the three characters before it are digits, so "light_bulb" remains; "light_bulb" by itself
  // is kept whole.
  if (us != std::string::npos && us > 0 &&
      std::all_of(stem.begin(), stem.begin() + static_cast<long>(us),
                  [](char c) { return c >= '0' && c <= '9'; }))
    stem = stem.substr(us + 1);
  // Set at the beginning and after a separator, so the next character is capitalised if it is a
  // lower-case ASCII letter.
  bool start = true;
  for (char& c : stem) {
    if (c == '_' || c == '-') {
      c = ' ';
      start = true;
    } else if (start) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      start = false;
    }
  }
  return stem;
}

}  // namespace

std::string LevelCatalogLoader::DefaultFolder() { return platform::AssetsPath() + "/levels/main"; }

// Levels end up in file-name order; the authored order is returned beside them and not applied
// here.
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
  // An error part-way through the listing discards the files found so far: a partial list would
  // shift the later levels to wrong indexes.
  if (ec) {
    core::Log::Error(folder + ": cannot read the level folder (" + ec.message() + ")");
    return out;
  }
  // Directory listing order is unspecified, so it is sorted to keep indexes stable. Names compare
  // as text, so numbers need equal widths: "018_" comes before "100_", but "18_" would come after
  // it.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  for (const auto& file : files) {
    auto level = LevelFile::Load(file.string(), options);
    if (!level) {
      // Kept in its place: every later level keeps its index and its stored stars.
      LevelParams broken;
      // Only the name is set. The empty Curve is what IsBroken looks for, so it must stay unset.
      broken.Name = BrokenLevelName(file);
      core::Log::Error(level.error() + " (level \"" + broken.Name +
                       "\" stays locked in its place)");
      out.Levels.push_back(std::move(broken));
      continue;
    }
    out.Levels.push_back(LevelFile::ToParams(*level));
  }
  ReadOrder((std::filesystem::path(folder) / kOrderFile).string(), out);
  return out;
}

// Both components are added and filled inside one batch, so the creation calls find the levels and
// the order in place. Setting the fields after EndBatch would be too late.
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
  // Returns the registered instance and not the local pointer, because an earlier catalog may be
  // the one that stays.
  return PellmarLevel::instance.get();
}

std::string LevelCatalogLoader::DefaultPacksFolder() {
  return platform::AssetsPath() + "/levels/packs";
}

std::vector<PurchaseLevel> LevelCatalogLoader::LoadPacks(const std::string& folder,
                                                         const LevelFileOptions& options) {
  std::vector<PurchaseLevel> out;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  if (ec) {
    core::Log::Error(folder + ": cannot read the pack folder (" + ec.message() + ")");
    return out;
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  // An empty picture name leaves the sprite path empty; PicturePath would turn it into
  // "pictures/.png".
  auto sprite = [](const std::string& picture) {
    platform::Sprite s;
    if (!picture.empty()) s.path = LevelFile::PicturePath(picture);
    return s;
  };
  // Shared by all packs, so the first file in name order keeps a repeated level name. A repeat
  // within one pack is left out as well.
  std::vector<std::string> names;
  for (const auto& file : files) {
    auto data = LevelFile::LoadPack(file.string(), options);
    if (!data) {
      core::Log::Error(data.error());
      // A skipped pack adds nothing to the names, so its level names stay free for later packs.
      continue;
    }
    PurchaseLevel pack;
    pack.BlockName = data->blockName;
    pack.StartPosition = data->startPosition;
    pack.PackPreview = sprite(data->packPreview);
    pack.HeaderPicture = sprite(data->headerPicture);
    pack.ActiveStar = sprite(data->activeStar);
    pack.DisabledStar = sprite(data->disabledStar);
    pack.ActiveFrame = sprite(data->activeFrame);
    pack.DisabledFrame = sprite(data->disabledFrame);
    for (const LevelData& level : data->levels) {
      // Stars are stored by level name: two packs must not share one.
      if (std::find(names.begin(), names.end(), level.name) != names.end()) {
        core::Log::Error(file.string() + ": level \"" + level.name +
                         "\" is already in another pack; left out");
        continue;
      }
      names.push_back(level.name);
      pack.Levels.push_back(LevelFile::ToParams(level));
    }
    // A pack is kept even if all its levels were left out as repeats.
    out.push_back(std::move(pack));
  }
  return out;
}

// When a keeper already exists, the given packs are discarded and the existing ones stay as they
// are.
PurchaseLevelKeeper* LevelCatalogLoader::CreateKeeper(platform::Engine& engine,
                                                      std::vector<PurchaseLevel> packs) {
  if (PurchaseLevelKeeper* k = PurchaseLevelKeeper::instance.get()) return k;
  engine.BeginBatch();
  platform::GameObject* go = engine.CreateObject("PurchaseLevelKeeper");
  auto* keeper = go->AddComponent<PurchaseLevelKeeper>();
  keeper->PurchaseLevels = std::move(packs);
  engine.EndBatch();
  // The stars of a run are stored by the level scene, so the keeper lives across scenes.
  engine.DontDestroyOnLoad(go);
  return PurchaseLevelKeeper::instance.get();
}
