#pragma once
// The device services of a running App handed to the game (web, share, notifications and,
// in a window, the analytics sink with its uploader), then the persistent service objects.
#include "app/app.h"

namespace lumivo {

void BootServices(App& app);
// "Loading" when a content bundle is configured (it then loads "Menu"), else "Menu".
const char* FirstSceneAfterStart();

}  // namespace lumivo
