#pragma once
// Start-up of the game proper on a running App: services, texts, the level catalog, the
// scenes, and starting a chosen level.
#include <string>

#include <glm/glm.hpp>

#include "app/app.h"
#include "core/result.h"

namespace lumivo {

// Services pointer set, texts file and start language, the persistent catalog, every scene.
void BootGame(App& app);
// The same on a bare engine (the simulator's, without a window).
void BootEngine(platform::Engine& engine, platform::PreferenceStore& prefs,
                platform::Device& device);
// Loads "Game" with main level `number` (1-based).
core::Result<void> StartMainLevel(App& app, int number);
// Loads "Game" with the level `levelName` of the pack whose block name is `pack`.
core::Result<void> StartExtraLevel(App& app, const std::string& pack, const std::string& levelName);
// Loads the scene `name` through the scene loader (fails naming the scenes there are).
core::Result<void> StartScene(App& app, const std::string& name);
// Leaves the game's services pointing nowhere (before the App goes).
void ShutdownGame(App& app);

}  // namespace lumivo

namespace lumivo {
// Loads the level menu when the game has one; false leaves the choice to the caller.
bool StartMenu(App& app);
// Stops the menu's automatic scroll and puts its list at `position` (0 bottom .. 1 top);
// false without a menu.
bool SetMenuScroll(float position);
// Scrolls the menu so the tile of main level `number` (1-based) is in the middle and answers
// its centre in screen pixels; false without such a tile.
bool CentreMenuTile(platform::Engine& engine, int number, glm::vec2& centre);
}  // namespace lumivo
