/*
 * Keeps the stars of the extra levels both in memory and in the preference store, under
 * ProgressKey plus the level's name. Awake makes the first keeper the shared instance and loads
 * its stars; the static methods work through that instance and do nothing, or return an empty
 * list, without it. Lookups by name scan the packs in order and stop at the first match, so level
 * names should be unique: levels that share one also share the stored value.
 */
#include "levels/purchase_level_keeper.h"

#include "platform/prefs.h"
#include "platform/services.h"

platform::Ref<PurchaseLevelKeeper> PurchaseLevelKeeper::instance;

void PurchaseLevelKeeper::Awake() {
  if (instance) return;  // a second keeper stays inert
  instance = this;
  LoadProgress();
}

// Overwrites whatever stars the records held; a level without an entry, or a run without a store,
// starts at 0.
void PurchaseLevelKeeper::LoadProgress() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  for (PurchaseLevel& pack : PurchaseLevels)
    for (LevelParams& level : pack.Levels)
      level.Stars = prefs ? prefs->GetInt(ProgressKey + level.Name, 0) : 0;
}

void PurchaseLevelKeeper::SetProgress(const std::string& name, int stars) {
  PurchaseLevelKeeper* k = instance.get();
  if (!k) return;
  // Both lookups scan in the same order and stop at the first match, so the two indices describe
  // the same level even when a name occurs twice.
  const int group = k->GetGroupIndexByLevelName(name);
  const int index = k->GetLevelIndexByLevelName(name);
  if (group < 0 || index < 0) return;
  LevelParams& level =
      k->PurchaseLevels[static_cast<std::size_t>(group)].Levels[static_cast<std::size_t>(index)];
  if (level.Stars >= stars) return;
  // Without a store the better result still counts in memory until the game closes.
  if (platform::PreferenceStore* prefs = k->services().Get<platform::PreferenceStore>())
    prefs->SetInt(ProgressKey + name, stars);
  level.Stars = stars;
}

void PurchaseLevelKeeper::OpenAll() {
  PurchaseLevelKeeper* k = instance.get();
  if (!k) return;
  platform::PreferenceStore* prefs = k->services().Get<platform::PreferenceStore>();
  for (PurchaseLevel& pack : k->PurchaseLevels)
    for (LevelParams& level : pack.Levels) {
      // Unlike SetProgress, this writes without comparing, so levels already at 3 are stored
      // again.
      if (prefs) prefs->SetInt(ProgressKey + level.Name, 3);
      level.Stars = 3;
    }
}

LevelParams PurchaseLevelKeeper::GetLevelParams(const std::string& name) const {
  for (const PurchaseLevel& pack : PurchaseLevels)
    for (const LevelParams& level : pack.Levels)
      if (level.Name == name) return level;
  return {};
}

const std::vector<PurchaseLevel>& PurchaseLevelKeeper::GetLevels() {
  // Static so that the returned reference outlives the call.
  static const std::vector<PurchaseLevel> none;
  PurchaseLevelKeeper* k = instance.get();
  return k ? k->PurchaseLevels : none;
}

int PurchaseLevelKeeper::GetGroupIndexByLevelName(const std::string& name) const {
  for (std::size_t g = 0; g < PurchaseLevels.size(); ++g)
    for (const LevelParams& level : PurchaseLevels[g].Levels)
      if (level.Name == name) return static_cast<int>(g);
  return -1;
}

int PurchaseLevelKeeper::GetLevelIndexByLevelName(const std::string& name) const {
  for (const PurchaseLevel& pack : PurchaseLevels)
    for (std::size_t i = 0; i < pack.Levels.size(); ++i)
      if (pack.Levels[i].Name == name) return static_cast<int>(i);
  return -1;
}

std::vector<LevelParams> PurchaseLevelKeeper::GetLevelsByBlockName(const std::string& blockName) {
  for (const PurchaseLevel& pack : GetLevels())
    if (pack.BlockName == blockName) return pack.Levels;
  return {};
}
