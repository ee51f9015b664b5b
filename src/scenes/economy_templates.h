#pragma once
// The level scene's and the menu's pieces for coins and energy: the coin on a checkpoint, the
// coin counter with the coin flight, the energy display, the energy window, the offer to
// double a run's coins and the not-enough-coins window.
#include "platform/engine.h"
#include "platform/template.h"

class AddCoinsWindow;
class CoinsPanel;
class EnergyUI;
class EnergyWindow;
class Window;
namespace platform {
class Camera;
}

namespace scenes {

// The coin a checkpoint carries (hidden until the level gives it one), in world units.
platform::GameObject* MakeCheckpointCoin(platform::Engine& e, platform::Transform* parent, float size);
// A pill with a coin and the base balance, at `pos` from `anchor` of `parent`.
CoinsPanel* MakeCoinsPill(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, glm::vec2 anchor);
// A pill with a bolt, the stock and the time until full.
EnergyUI* MakeEnergyPill(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, glm::vec2 anchor);
// The HUD's coin counter and the flight of collected coins to it.
void AddCoinsHud(platform::Engine& e, platform::Transform* hud, platform::Camera* cam);

EnergyWindow* MakeEnergyWindow(platform::Engine& e, platform::Transform* canvas);
AddCoinsWindow* MakeAddCoinsWindow(platform::Engine& e, platform::Transform* canvas);
Window* MakeNotEnoughCoinsWindow(platform::Engine& e, platform::Transform* canvas);

}  // namespace scenes
