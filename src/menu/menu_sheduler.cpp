/*
 * Applies the menu's start-up switches, works out which level tiles are open, and answers the back
 * key. CheckOpen needs the tiles already built with their stars: it walks them in level order to
 * the first one that stops the path, sets the locks around that point and sends the follower
 * there. The back key and the tap test share isClickable, so an open window blocks both tile taps
 * and quitting.
 */
#include "menu/menu_sheduler.h"

#include <algorithm>

#include "core/log.h"
#include "levels/level_catalog_loader.h"
#include "levels/pellmar_level.h"
#include "levels/project_config.h"
#include "levels/purchase_level_keeper.h"
#include "menu/level_ads_lock.h"
#include "menu/level_follow_object.h"
#include "menu/level_object.h"
#include "menu/stars_levels_close.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/services.h"
#include "tutorial/begin_tutorial_window.h"
#include "ui/window.h"

platform::Ref<MenuSheduler> MenuSheduler::instance;
// A reference to the windows' flag, not a copy: a write through either name is seen by both.
bool& MenuSheduler::ButtonsActive = Window::MenuButtonsActive;
bool MenuSheduler::FirstEnter = false;

void MenuSheduler::Awake() {
  BeginTutorialWindow::IsTutorial = false;
  if (NextLevelWindowTutorial) {
    NextLevelWindowTutorial->SetOpenByEvent();
    NextLevelWindowTutorial->OpenWindow();
  }
  // FirstEnter is static, so the wipe happens at most once per run and progress made later
  // survives a return to the menu. It comes before the block below, which writes progress of its
  // own.
  if (!FirstEnter) {
    if (ClearAllProgress)
      if (platform::PreferenceStore* prefs = services().Get<platform::PreferenceStore>())
        prefs->DeleteAll();
    FirstEnter = true;
  }
  if (OpenAllLevels) {
    if (StarsLevel) StarsLevel->SetEnabled(false);
    if (PellmarLevel* catalog = PellmarLevel::instance.get())
      for (int i = 0; i < catalog->GetLevelCount(); ++i) catalog->SetProgress(i, 3);
    PurchaseLevelKeeper::OpenAll();
  }
  core::Log::SetEnabled(false);
  engine().time().targetFrameRate = 60;
  instance = this;
}

// A menu that a newer one has already replaced leaves the shared flag alone.
void MenuSheduler::OnDestroy() {
  // A menu left while a list was dragged must not leave the next menu's taps blocked.
  if (instance.get() == this) ButtonsActive = true;
}

bool MenuSheduler::isClickable() {
  MenuSheduler* m = instance.get();
  if (!m) return true;
  if (m->PolicyWindow && m->PolicyWindow->gameObject()->activeInHierarchy()) return false;
  for (Window* w : m->AllWindows)
    if (w && w->gameObject()->activeInHierarchy()) return false;
  return true;
}

// Stars of 3, 2, 0, 0 give current 2: tile 2 is opened and tile 3 locked. `current` is a position
// in the sorted list but is compared with Level, so levels must be numbered from 0 without gaps.
int MenuSheduler::CheckOpen() {
  if (OpenAllLevels) return CurrentLevel;
  // Culled tiles are inactive: every tile counts.
  std::vector<LevelObject*> tiles;
  for (LevelObject* t : engine().FindObjectsOfType<LevelObject>(true))
    if (t->Mode == GameSheduler::GameMode::Arcade) tiles.push_back(t);
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const LevelObject* a, const LevelObject* b) { return a->Level < b->Level; });

  LevelAdsLock* ads = LevelAdsLock::current;
  if (ads)
    for (LevelObject* t : tiles) {
      ads->LockLevel(*t);
      if (ads->isUnlockedLevel(*t) && t->Params.Stars <= 0) t->SetUnlockedWithAd();
    }

  int current = 0;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    LevelObject* t = tiles[i];
    // A level whose file is broken cannot be played: the path goes on past it.
    if (t->Params.Stars <= 0 && !t->Broken) break;
    // A level with stars lifts the video lock from the next one, if that has none yet.
    if (t->Params.Stars > 0 && i + 1 < tiles.size() && tiles[i + 1]->LockedWithAd &&
        tiles[i + 1]->Params.Stars < 1)
      tiles[i + 1]->SetUnlockedWithAd();
    // A star gate stops the path before the level is counted, so the gated level itself stays
    // current.
    if (StarsLevelsClose::GetIsLevelLocked(static_cast<int>(i))) break;
    ++current;
  }
  // With all four of four levels played the count is 4, which is brought back to the last tile, 3.
  if (!tiles.empty()) current = std::min(current, static_cast<int>(tiles.size()) - 1);

  for (LevelObject* t : tiles) {
    // Tiles the video lock has a say in keep the state given above; progress must not overwrite
    // it.
    if (ads && (t->LockedWithAd || ads->isUnlockedLevel(*t))) continue;
    if (current < t->Level || t->Broken) t->SetLocked();
    if (t->Level == current && t->Params.Stars <= 0 && !t->Broken) t->SetOpened();
  }
  CurrentLevel = current;
  if (Follow) Follow->MoveToLevel(CurrentLevel);
  return CurrentLevel;
}

void MenuSheduler::More() {
  platform::Device* d = services().Get<platform::Device>();
  if (!d || !Android) return;
  const std::string& link = Android->Android.KeyData.Key.AccountUrl;
  if (!link.empty()) d->OpenURL(link);
}

// The order decides what one press does: close the extra page, else quit when nothing is open,
// else close the first open window in the list.
void MenuSheduler::LateUpdate() {
  if (!engine().input().BackKeyDown()) return;
  if (isClickable() && ExtraLevelsPage && ExtraLevelsPage->activeSelf()) {
    ExtraLevelsPage->SetActive(false);
    return;
  }
  if (isClickable()) {
    if (platform::Device* d = services().Get<platform::Device>()) d->Quit();
    return;
  }
  // The consent window swallows the press, even with other windows open.
  if (PolicyWindow && PolicyWindow->gameObject()->activeInHierarchy()) return;
  // Only one window closes per press.
  for (Window* w : AllWindows) {
    if (w && w->gameObject()->activeInHierarchy()) {
      w->CloseWindow();
      return;
    }
  }
}
