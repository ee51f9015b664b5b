/*
 * Merges the packs found in an unpacked content folder into the purchase level keeper. Each pack
 * is loaded, has its picture paths pointed at the folder, replaces a pack of the same name and
 * gets its saved stars back. The result is the number of packs added, 0 without a keeper or a
 * "packs" directory.
 */
#include "levels/content_packs.h"

#include <algorithm>
#include <filesystem>

#include "core/log.h"
#include "levels/level_catalog_loader.h"
#include "levels/level_file.h"
#include "levels/purchase_level_keeper.h"
#include "platform/backend.h"
#include "platform/prefs.h"
#include "platform/services.h"

namespace fs = std::filesystem;

int ContentPacks::Install(const std::string& folder) {
  PurchaseLevelKeeper* keeper = PurchaseLevelKeeper::instance.get();
  std::error_code ec;
  if (!keeper || !fs::is_directory(fs::path(folder) / "packs", ec)) return 0;
  auto own = [&folder](const std::string& relative) {
    std::error_code e;
    return fs::is_regular_file(fs::path(folder) / relative, e);
  };
  LevelFileOptions options;
  // A level may use a picture from the content folder or one from the game's own assets.
  options.pictureExists = [&](const std::string& picture) {
    std::error_code e;
    const std::string rel = LevelFile::PicturePath(picture);
    return own(rel) || fs::is_regular_file(fs::path(platform::AssetsPath()) / rel, e);
  };
  std::vector<PurchaseLevel> packs =
      LevelCatalogLoader::LoadPacks((fs::path(folder) / "packs").string(), options);
  // A picture the content brings is read from the content folder (sprites take absolute paths).
  auto localise = [&](platform::Sprite& s) {
    // A path the folder does not hold is left as it is, so it keeps pointing at the game's
    // picture.
    if (!s.path.empty() && own(s.path)) s.path = (fs::path(folder) / s.path).string();
  };
  platform::PreferenceStore* prefs = keeper->services().Get<platform::PreferenceStore>();
  int installed = 0;
  for (PurchaseLevel& pack : packs) {
    for (platform::Sprite* s : {&pack.PackPreview, &pack.ActiveStar, &pack.DisabledStar,
                                &pack.ActiveFrame, &pack.DisabledFrame})
      localise(*s);
    auto& list = keeper->PurchaseLevels;
    // The old pack must go before the level names are checked below, or installing the same pack
    // again would find its own levels as duplicates and drop them.
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [&](const PurchaseLevel& p) { return p.BlockName == pack.BlockName; }),
        list.end());
    // Stars are kept by level name: a name another pack already uses is left out.
    std::vector<LevelParams> levels;
    for (LevelParams& level : pack.Levels) {
      if (keeper->GetGroupIndexByLevelName(level.Name) >= 0) {
        core::Log::Error(folder + ": level \"" + level.Name + "\" of pack \"" + pack.BlockName +
                         "\" is already in another pack; left out");
        continue;
      }
      localise(level.FinalPicture);
      // Stars are looked up by name, so this has to precede the move of the level; with no store
      // they start at 0.
      level.Stars =
          prefs ? prefs->GetInt(std::string(PurchaseLevelKeeper::ProgressKey) + level.Name, 0) : 0;
      levels.push_back(std::move(level));
    }
    pack.Levels = std::move(levels);
    // Added inside the loop, so the next pack's names are checked against this one too.
    list.push_back(std::move(pack));
    ++installed;
  }
  return installed;
}
