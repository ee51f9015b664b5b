/*
 * Decides which level tiles are locked behind a video and keeps the unlocks in the preference
 * store. Register publishes the controller and settles the period, LockLevel then tests each tile
 * it is given, and UnlockLevel writes the key that isUnlockedLevel reads back.
 */
#include "ads/levels_ads_control.h"

#include <string>

#include "core/trace.h"
#include "levels/pellmar_level.h"
#include "menu/level_object.h"
#include "platform/prefs.h"
#include "platform/services.h"

platform::Ref<LevelsAdsControl> LevelsAdsControl::instance;

namespace {
std::string UnlockKey(int number) { return "LevelsAdsControl.Level." + std::to_string(number); }
}  // namespace

void LevelsAdsControl::Register() {
  if (registered_) return;
  registered_ = true;
  instance = this;
  LevelAdsLock::current = this;
  if (LevelPeriod < 1) LevelPeriod = 1;  // a period of 0 would lock nothing and divide by zero
  CheckPeriod();
}

void LevelsAdsControl::OnDestroy() {
  // Another controller may have registered since, and its entry must stay.
  if (LevelAdsLock::current == this) LevelAdsLock::current = nullptr;
}

void LevelsAdsControl::CheckPeriod() {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  // An absent period reads as 0, which cannot match because Register raises LevelPeriod to at
  // least 1. Going from a stored 5 to 4 deletes the unlock keys and stores 4.
  if (!prefs || prefs->GetInt("LevelsAdsControl.LevelPeriod", 0) == LevelPeriod) return;
  const int count = PellmarLevel::instance ? PellmarLevel::instance->GetLevelCount() : 0;
  for (int n = 1; n <= count; ++n)
    if (prefs->HasKey(UnlockKey(n))) prefs->DeleteKey(UnlockKey(n));
  prefs->SetInt("LevelsAdsControl.LevelPeriod", LevelPeriod);
}

void LevelsAdsControl::LockLevel(LevelObject& level) {
  // Level counts from 0, the period and the keys from 1: with period 5, Level 4 is number 5 and
  // qualifies.
  const int number = level.Level + 1;
  if (!IsAdLevel(number, LevelPeriod)) return;
  PellmarLevel* catalog = PellmarLevel::instance.get();
  if (catalog && catalog->GetProgress(level.Level) > 1) return;
  if (!isUnlockedLevel(level)) level.SetLockedWithAd();
}

bool LevelsAdsControl::isUnlockedLevel(const LevelObject& level) const {
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  return prefs && prefs->GetInt(UnlockKey(level.Level + 1), 0) == 1;
}

void LevelsAdsControl::UnlockLevel(LevelObject& level) {
  level.SetUnlockedWithAd();
  if (platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>())
    prefs->SetInt(UnlockKey(level.Level + 1), 1);
  if (core::Trace::Enabled())
    core::Trace::Emit("level_unlocked_by_video", {{"level", level.Level + 1}});
}
