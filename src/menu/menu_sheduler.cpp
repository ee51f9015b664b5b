#include "menu/menu_sheduler.h"

#include "levels/game_services.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "ui/window.h"

platform::Ref<MenuSheduler> MenuSheduler::instance;
bool MenuSheduler::ButtonsActive = true;
bool MenuSheduler::FirstEnter = false;

void MenuSheduler::Awake() {
  FirstEnter = true;
  engine().time().targetFrameRate = 60;
  instance = this;
}

bool MenuSheduler::isClickable() {
  MenuSheduler* m = instance.get();
  if (!m) return true;
  for (Window* w : m->AllWindows)
    if (w && w->gameObject()->activeInHierarchy()) return false;
  return true;
}

void MenuSheduler::LateUpdate() {
  if (!engine().input().BackKeyDown()) return;
  // Only one window closes per press; with none open the back key leaves the game.
  for (Window* w : AllWindows) {
    if (w && w->gameObject()->activeInHierarchy()) {
      w->CloseWindow();
      return;
    }
  }
  if (platform::Device* d = GameServices::Get().device) d->Quit();
}
