#pragma once
// The replay action shared by the win, lose and pause windows.
#include "core/callback_list.h"

class Window;

class LevelReplay {
 public:
  // With an energy pool that is empty, opens `energyWindow` and stops (answers false).
  // Otherwise closes `window` at once, sends the restart names when there is no energy pool
  // (the dot's checkpoint too when `withDot`), and reloads the level scene.
  static bool Reload(Window& window, Window* energyWindow, core::StringEvent& onLevelRestart,
                     bool withDot);
};
