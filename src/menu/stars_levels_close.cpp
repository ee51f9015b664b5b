/*
 * Decides which main levels are closed by comparing the stars summed over the catalog with each
 * entry's limit. Start marks the entries that are open and gives them their keys, SetToUI then
 * dresses the tiles and queues those due an unlock animation, and UnlockAnimations plays the queue
 * one tile at a time. GetIsLevelLocked does not use the isOpen marks: it sums the stars afresh on
 * each call.
 */
#include "menu/stars_levels_close.h"

#include "levels/pellmar_level.h"
#include "menu/chapters_control.h"
#include "menu/level_object.h"
#include "menu/menu_sheduler.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

platform::Ref<StarsLevelsClose> StarsLevelsClose::instance;

void StarsLevelsClose::Awake() { instance = this; }

bool StarsLevelsClose::GetIsLevelLocked(int Level) {
  StarsLevelsClose* s = instance.get();
  // The author's open-all switch turns the locks off for the whole menu scene.
  if (!s || !s->enabled()) return false;
  const int total = GetCurrentStarsCount();
  bool locked = false;
  bool any = false;
  // A level without an entry is never locked. One with a limit of 30 is locked at 29 stars and
  // open at 30.
  for (const CloseLevelStruct& l : s->Levels)
    if (l.LevelIndex == Level) {
      any = true;
      locked = total < l.StarLimitForLevel;
    }
  return any && locked;
}

int StarsLevelsClose::GetCurrentStarsCount() {
  PellmarLevel* catalog = PellmarLevel::instance.get();
  if (!catalog) return 0;
  int total = 0;
  for (const LevelParams& l : catalog->GetLevels()) total += l.Stars;
  return total;
}

int StarsLevelsClose::GetLimitStarsForLevel(int Level) const {
  for (const CloseLevelStruct& l : Levels)
    if (l.LevelIndex == Level) return l.StarLimitForLevel;
  // -1 means that the level has no star lock.
  return -1;
}

std::string StarsLevelsClose::GetAnimationKey(int Level) const {
  for (const CloseLevelStruct& l : Levels)
    if (l.LevelIndex == Level) return l.AnimationKey;
  return "Empty";
}

void StarsLevelsClose::Start() {
  const int total = GetCurrentStarsCount();
  for (CloseLevelStruct& l : Levels) {
    // The limit is part of the key, so a changed limit counts as a new lock whose animation has
    // not been recorded. Level 12 with limit 30 gives "Animate.Open.12.30".
    l.AnimationKey =
        "Animate.Open." + std::to_string(l.LevelIndex) + "." + std::to_string(l.StarLimitForLevel);
    if (total >= l.StarLimitForLevel) l.isOpen = true;
  }
  // SetToUI reads isOpen and AnimationKey, so it has to follow the loop above.
  SetToUI();
  if (StarsCount) StarsCount->text = std::to_string(total);
  if (AnimationQueue.empty()) return;
  if (Chapters) {
    // The list can't be scrolled by hand while the queue plays; UnlockAnimations enables it again
    // at the end.
    if (platform::ui::ScrollRect* view = Chapters->GetCurrentScrollGroup()) view->SetEnabled(false);
    Chapters->SkipMovement();
  }
  StartSequence(UnlockAnimations());
}

void StarsLevelsClose::SetToUI() {
  const int total = GetCurrentStarsCount();
  platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>();
  std::vector<LevelObject*> tiles = engine().FindObjectsOfType<LevelObject>(true);
  for (const CloseLevelStruct& l : Levels) {
    for (LevelObject* tile : tiles) {
      if (tile->Mode != GameSheduler::GameMode::Arcade || tile->GetLevel() != l.LevelIndex)
        continue;
      if (!l.isOpen) {
        tile->SetLockedWithStars(total, l.StarLimitForLevel);
        continue;
      }
      tile->SetUnlockedWithStars();
      const bool recorded = prefs && prefs->GetInt(l.AnimationKey, 0) != 0;
      if (recorded && !TestAnimations) continue;
      // A tile that already has stars has been played, so it unlocks without an animation.
      if (tile->GetParams().Stars < 1) {
        AnimationQueue.push_back(tile);
        // Recorded when queued, not when played: leaving the menu before its turn doesn't bring
        // the animation back.
        if (!TestAnimations && prefs) prefs->SetInt(l.AnimationKey, 1);
      }
    }
  }
}

core::Sequence StarsLevelsClose::UnlockAnimations() {
  if (SkinButton) SkinButton->interactable = false;
  int counter = 0;
  const int total = GetCurrentStarsCount();
  while (!AnimationQueue.empty()) {
    LevelObject* tile = AnimationQueue.front();
    const int level = tile ? tile->GetLevel() : 0;
    if (Chapters) {
      // The first tile is jumped to at once; later ones are scrolled to and given a pause to
      // arrive. With AnimationWait 3, the first takes 3 seconds and each later one 6.
      if (counter > 0) {
        Chapters->ChooseLevel(level);
        co_await core::Wait::Seconds(AnimationWait);
      } else {
        Chapters->ChooseLevelImmediately(level);
      }
    }
    MenuSheduler* menu = MenuSheduler::instance.get();
    if (tile)
      tile->PlayStarsOpenAnimation(total, GetLimitStarsForLevel(level),
                                   menu && level == menu->GetCurrentLevel());
    AnimationQueue.pop_front();
    ++counter;
    co_await core::Wait::Seconds(AnimationWait);
  }
  if (Chapters)
    if (platform::ui::ScrollRect* view = Chapters->GetCurrentScrollGroup()) view->SetEnabled(true);
  if (SkinButton) SkinButton->interactable = true;
}
