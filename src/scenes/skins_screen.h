#pragma once
// The skins screen of the menu: the coins, a large preview of the chosen skin with its one
// action (wear, buy, watch a video), and the list of every skin zig-zagging below.
#include "platform/engine.h"

class SkinsLogic;
class SkinsPreviewAndButton;
class ScrollCentering;
class Window;

namespace scenes {

struct SkinsScreen {
  Window* screen = nullptr;
  SkinsLogic* logic = nullptr;
  SkinsPreviewAndButton* preview = nullptr;
  // Scrolls the worn skin into view; the list's items exist from the screen's first frame.
  ScrollCentering* centring = nullptr;
};

// The skins logic lives beside the screen, so it answers even while the screen is closed.
SkinsScreen MakeSkinsScreen(platform::Engine& e, platform::Transform* windows);

}  // namespace scenes
