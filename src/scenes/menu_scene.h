#pragma once
// The menu scene "Menu": the main levels as a scrolling list (number, picture, stars) that
// starts the tapped level, and the settings window.
namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace scenes {

void BuildMenuScene(platform::Scene& scene);
// Registers "Menu" with the engine.
void RegisterMenuScene(platform::Engine& engine);
// Writes the level choice and loads "Game", as a tap on a level does.
void StartMainLevel(int index);

}  // namespace scenes
