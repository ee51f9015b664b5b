/*
 * Gives the base control a single block of catalog levels, and can tear down and rebuild the lists
 * made from it. The block is filled before the base's Awake runs, so the base starts with it in
 * place.
 */
#include "menu/main_chapters_control.h"

#include "levels/pellmar_level.h"
#include "platform/game_object.h"
#include "platform/ui/scroll_rect.h"

platform::Ref<MainChaptersControl> MainChaptersControl::instance;

void MainChaptersControl::Awake() {
  instance = this;
  Mode = GameSheduler::GameMode::Arcade;
  Levels.clear();
  PurchaseLevel main;
  main.BlockName = "Main Story";
  // Without a catalog the block stays, with no levels.
  if (PellmarLevel* catalog = PellmarLevel::instance.get()) main.Levels = catalog->GetLevels();
  Levels.push_back(std::move(main));
  ChaptersControl::Awake();
}

void MainChaptersControl::SpawnLevels() {
  SpawnCurves();
  SpawnChapterPanel();
}

void MainChaptersControl::DestroyCurve() {
  for (platform::ui::ScrollRect* s : Chapters)
    if (s) engine().Destroy(s->gameObject());
  Chapters.clear();
}

void MainChaptersControl::Reload() {
  DestroyCurve();
  SpawnLevels();
}
