#pragma once
// Builds the skins list: one item per catalog skin, zig-zagging left and right down the list.
#include <vector>

#include "platform/engine.h"
#include "platform/template.h"

struct GameConfig;
class SkinComponent;
namespace platform::ui {
class RectTransform;
}

class SkinsUI : public platform::Component {
 public:
  GameConfig* Config = nullptr;
  platform::Template SkinItemTemplate;  // carries a SkinComponent
  platform::Transform* SkinParent = nullptr;
  platform::ui::RectTransform* Content = nullptr;
  float Width = 400;    // horizontal swing
  float Height = -300;  // vertical step (down the list)
  float Margin = 200;   // free space above the first item and below the last
  float pointX = 0, pointY = 0;
  std::vector<SkinComponent*> Points;

  void Start() override;
};
