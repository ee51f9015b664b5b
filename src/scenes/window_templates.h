#pragma once
// The windows of the level scene (win, lose, pause, not enough energy) and the settings window,
// each a full-screen backdrop with a rounded panel, opening and closing with a short scale and
// fade on real time. Engines without a UI system (the simulator, logic tests) draw nothing, so
// there the windows get no animations and open and close at once.
#include <algorithm>

#include "platform/engine.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "ui/rounded_image.h"

class PauseWindow;
class SettingsWindow;
class Window;
class WindowEnd;
class WindowLose;
namespace platform::ui {
class RectTransform;
}

namespace scenes {

struct GameWindows {
  WindowEnd* win = nullptr;
  WindowLose* lose = nullptr;
  PauseWindow* pause = nullptr;
  Window* energy = nullptr;
};

// On their own canvas above the HUD; every window starts hidden.
GameWindows MakeGameWindows(platform::Engine& e);
SettingsWindow* MakeSettingsWindow(platform::Engine& e, platform::Transform* canvas);
// A plain window with a title, a line of text and a close button.
Window* MakeMessageWindow(platform::Engine& e, platform::Transform* canvas, const char* name,
                          const char* titleKey, const char* title, const char* textKey,
                          const char* text);
// "Open" and "Close" on the window's animator: the panel pops in and fades; the end of "Close"
// takes the window down.
void AddWindowAnimations(Window& window, platform::ui::RectTransform& panel);
// Whether windows made now animate (a UI system draws them).
bool WindowsAnimate(const platform::Engine& e);

// A window's root, hidden: a full-screen dimmed backdrop with the window component `W` and a
// centred rounded panel (with its edge line unless `edgeLine` is false), animated when windows
// animate. The window's content goes into `*panelOut`.
template <typename W>
W* MakeWindowRoot(platform::Engine& e, platform::Transform* canvas, const char* name,
                  glm::vec2 panelSize, RoundedImage** panelOut, bool edgeLine = true) {
  namespace colors = ui_kit::colors;
  platform::GameObject* go = platform::ui::CreateUIObject(e, name, canvas);
  go->GetComponent<platform::ui::RectTransform>()->Stretch();
  go->AddComponent<platform::ui::Image>()->color = colors::Dim;
  W* w = go->AddComponent<W>();
  // One width for every dialog (a wider text page keeps its own).
  panelSize.x = std::max(panelSize.x, ui_kit::kWindowWidth);
  RoundedImage* panel =
      ui_kit::Shape(e, "Panel", &go->transform(), {0, 0}, panelSize, colors::Panel, 56);
  // Taps on the panel stay on the panel: only the backdrop around it may close the window.
  panel->gameObject()->template AddComponent<platform::ui::EventTrigger>();
  if (edgeLine) {
    auto* edge =
        ui_kit::Shape(e, "Edge", &panel->transform(), {0, 0}, panelSize, colors::PanelEdge, 56);
    edge->outline = 3;
    edge->raycastTarget = false;
  }
  *panelOut = panel;
  if (WindowsAnimate(e)) AddWindowAnimations(*w, *panel->rectTransform());
  go->SetActive(false);
  return w;
}

}  // namespace scenes
