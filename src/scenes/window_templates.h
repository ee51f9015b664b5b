#pragma once
// The windows of the level scene (win, lose, pause, not enough energy) and the settings window,
// each a full-screen backdrop with a rounded panel, opening and closing with a short scale and
// fade on real time. Engines without a UI system (the simulator, logic tests) draw nothing, so
// there the windows get no animations and open and close at once.
#include "platform/engine.h"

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

}  // namespace scenes
