#pragma once
// The level scene's and the menu's pieces for coins and energy: the coin on a checkpoint, the
// coin counter with the coin flight, the energy display, the energy window, the offer to
// double a run's coins and the not-enough-coins window.
#include "platform/color.h"
#include "platform/engine.h"
#include "platform/template.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "scenes/window_templates.h"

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
platform::GameObject* MakeCheckpointCoin(platform::Engine& e, platform::Transform* parent,
                                         float size);
// A pill with a coin and the base balance, at `pos` from `anchor` of `parent`.
CoinsPanel* MakeCoinsPill(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                          glm::vec2 anchor, glm::vec2 size = {260, 96},
                          platform::Color back = {0.05f, 0.06f, 0.14f, 0.6f}, bool custom = false);
// A pill with a bolt, the stock and the time until full.
EnergyUI* MakeEnergyPill(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                         glm::vec2 anchor, glm::vec2 size = {300, 96},
                         platform::Color back = {0.05f, 0.06f, 0.14f, 0.6f});
// Coin and bolt icons of the same look, for other screens.
platform::GameObject* MakeCoinIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                                   float size);
void MakeBoltIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, float size);
void MakeBoltIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, float size,
                  platform::Color color);
// A film camera: this button plays a video.
void MakeVideoIcon(platform::Engine& e, platform::Transform* parent, glm::vec2 pos, float size,
                   platform::Color color);
// A full-screen window's root: an opaque backdrop that takes every tap.
template <typename W>
W* MakeScreenRoot(platform::Engine& e, platform::Transform* canvas, const char* name);
// The HUD's coin counter and the flight of collected coins to it.
void AddCoinsHud(platform::Engine& e, platform::Transform* hud, platform::Camera* cam);

EnergyWindow* MakeEnergyWindow(platform::Engine& e, platform::Transform* canvas);
AddCoinsWindow* MakeAddCoinsWindow(platform::Engine& e, platform::Transform* canvas);
Window* MakeNotEnoughCoinsWindow(platform::Engine& e, platform::Transform* canvas);

template <typename W>
W* MakeScreenRoot(platform::Engine& e, platform::Transform* canvas, const char* name) {
  platform::GameObject* go = platform::ui::CreateUIObject(e, name, canvas);
  go->GetComponent<platform::ui::RectTransform>()->Stretch();
  go->AddComponent<platform::ui::Image>()->color = ui_kit::colors::Dim;
  W* w = go->AddComponent<W>();
  auto* panel = platform::ui::CreateUIObject(e, "Panel", &go->transform())
                    ->GetComponent<platform::ui::RectTransform>();
  panel->Stretch();
  panel->gameObject()->AddComponent<platform::ui::Image>()->color =
      platform::Color{0.08f, 0.09f, 0.16f, 1};
  panel->gameObject()->AddComponent<platform::ui::EventTrigger>();  // taps stay on the screen
  if (WindowsAnimate(e)) AddWindowAnimations(*w, *panel);
  go->SetActive(false);
  return w;
}

}  // namespace scenes
