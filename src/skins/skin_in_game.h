#pragma once
// Dresses the dot with the worn skin as the level starts; with no worn skin the dot keeps its
// plain look.
#include <vector>

#include "platform/engine.h"
#include "skins/skin_state.h"

class PlayerMovement;
class PlayerVisual;
namespace platform {
class TrailRenderer;
}

class SkinInGame : public platform::Component {
 public:
  platform::Transform* PlayerVisualParent = nullptr;
  const GameConfig* Config = nullptr;
  std::vector<SaveStruct> SkinsData;  // authored starting states
  PlayerMovement* Player = nullptr;
  PlayerVisual* Visual = nullptr;  // turns the skin along each leg (the level's one when unset)
  // The plain look, hidden under a skin.
  std::vector<platform::Component*> PlainLook;
  // The dot's own trail takes the colours and width of the skin's trail.
  platform::TrailRenderer* DotTrail = nullptr;
  float SkinsSizeContol = 0.5f;
  // Drawn above the level line, as the plain dot is.
  int SortingOrderBase = 9;

  void Start() override;
  const std::string& Worn() const { return worn_; }

 private:
  std::string worn_;
};
