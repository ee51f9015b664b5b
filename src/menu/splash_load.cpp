/*
 * Starts a single sequence that waits and then loads the menu scene.
 */
#include "menu/splash_load.h"

#include "menu/load_scene_override.h"
#include "menu/scenes_keeper.h"

void SplashLoad::Start() {
  // Wait is passed as a parameter so that the coroutine holds its own copy across the pause.
  StartSequence([](double wait) -> core::Sequence {
    co_await core::Wait::Realtime(wait);
    LoadSceneOverride::LoadScene(ScenesKeeper::Map, true);
  }(Wait));
}
