/*
 * Answers the start window's Yes by running the bound policy action or, without one, opening level
 * 0, and then marks the run as a tutorial.
 */
#include "tutorial/begin_tutorial_window.h"

#include "levelplay/game_sheduler.h"
#include "levels/pellmar_level.h"
#include "menu/load_scene_override.h"
#include "platform/prefs.h"
#include "platform/services.h"

bool& BeginTutorialWindow::IsTutorial = GameSheduler::TutorialRun;

void BeginTutorialWindow::Yes() {
  Window::Yes();
  if (Policy)
    Policy();
  else
    StartFirstLevel();
  IsTutorial = true;
}

void BeginTutorialWindow::StartFirstLevel() {
  PellmarLevel* catalog = PellmarLevel::instance.get();
  if (!catalog) return;
  platform::PreferenceStore* prefs = catalog->services().Get<platform::PreferenceStore>();
  if (prefs && prefs->GetInt("Tutorial", 0) == 1) return;
  if (catalog->GetLevelCount() == 0) return;
  GameSheduler::CurrentGameMode = GameSheduler::GameMode::Arcade;
  GameSheduler::CurrentLevel = 0;
  GameSheduler::CurrentLevelParams = catalog->GetLevelParams(0);
  LoadSceneOverride::LoadScene("Game", false);
  // Written only once every check above has passed, so an empty catalog does not use up the one
  // start.
  if (prefs) prefs->SetInt("Tutorial", 1);
}
