#pragma once
// The menu's windows: the level start window, the locked-level notice and the star-lock
// notice with the collected and needed stars.
#include "platform/engine.h"

class PlayLevelWindow;
class Window;

namespace scenes {

struct MenuWindows {
  PlayLevelWindow* play = nullptr;
  Window* levelInfo = nullptr;
  Window* starsInfo = nullptr;
};

MenuWindows MakeMenuWindows(platform::Engine& e, platform::Transform* canvas);

}  // namespace scenes
