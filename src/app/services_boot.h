#pragma once
// The device services of a running App handed to the game (web, share, notifications and,
// in a window, the analytics sink with its uploader), then the persistent service objects.
#include <string>

#include "app/app.h"

namespace lumivo {

void BootServices(App& app);
// "Loading" when a content bundle is configured (it then loads the splash or the menu), else
// the splash, else "Menu".
std::string FirstSceneAfterStart(platform::Engine& engine);

}  // namespace lumivo
