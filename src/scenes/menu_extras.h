#pragma once
// Places in the menu scene for the parts that others add to it. The scene author calls each
// function once while building "Menu", after the level list and the windows exist.
#include "platform/engine.h"

class MenuSheduler;
namespace platform::ui {
class RectTransform;
}

namespace scenes {

struct MenuExtras {
  MenuSheduler* menu = nullptr;
  platform::Transform* canvas = nullptr;              // the menu's own canvas
  platform::Transform* windows = nullptr;             // the windows' canvas (above the menu)
  platform::ui::RectTransform* coinsSlot = nullptr;   // top bar, middle left
  platform::ui::RectTransform* energySlot = nullptr;  // top bar, middle right
  platform::ui::RectTransform* skinsSlot = nullptr;   // bottom bar, left of the settings button
};

// Coins panel, energy display, skins-screen button, video-locked levels.
void BuildMenuEconomy(platform::Engine& e, const MenuExtras& extras);
// The consent window, the rate prompt and the promotion button.
void BuildMenuServices(platform::Engine& e, const MenuExtras& extras);
// The tutorial's start window and its menu hint mode.
void BuildMenuTutorial(platform::Engine& e, const MenuExtras& extras);

}  // namespace scenes
