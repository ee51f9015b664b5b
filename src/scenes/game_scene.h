#pragma once
// The level scene "Game": built from GameSheduler's static state (the level the menu chose).
namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace scenes {

void BuildGameScene(platform::Scene& scene);
// Registers "Game" with the engine.
void RegisterGameScene(platform::Engine& engine);

}  // namespace scenes
