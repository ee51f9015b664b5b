#pragma once
// The splash scene "Splash": the game's name while the menu's wait runs out, then the menu.
namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace scenes {

void BuildSplashScene(platform::Scene& scene);
void RegisterSplashScene(platform::Engine& engine);

}  // namespace scenes
