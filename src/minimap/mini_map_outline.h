#pragma once
// The whole level's outline, faint, under the map's lines: the player sees the shape ahead.
#include "platform/engine.h"
#include "platform/render.h"

class PlayerMovement;

class MiniMapOutline : public platform::Component {
 public:
  PlayerMovement* Player = nullptr;
  platform::LineRenderer* Outline = nullptr;

  void Start() override;
};
