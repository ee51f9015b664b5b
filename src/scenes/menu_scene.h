#pragma once
// The menu scene "Menu": every level as a tile on the zig-zag curve (the extra packs inside
// it), the view scrolled to the level to play next, the start window, the lock notices and
// the settings window.
namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace scenes {

void BuildMenuScene(platform::Scene& scene);
// Registers "Menu" with the engine.
void RegisterMenuScene(platform::Engine& engine);
// Writes the level choice and loads "Game", as a tap on an unplayed level does.
void StartMainLevel(int index);

}  // namespace scenes
