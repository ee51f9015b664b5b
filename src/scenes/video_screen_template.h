#pragma once
// The local video network's clip screen: full screen over everything, the levels' art moving
// through, the seconds left in a ring, a close button and a progress bar. Persistent.
#include "platform/engine.h"

class LocalVideoScreen;

namespace scenes {

// Without a UI system (the simulator) the screen times its clips and draws nothing.
LocalVideoScreen* MakeVideoScreen(platform::Engine& e);

}  // namespace scenes
