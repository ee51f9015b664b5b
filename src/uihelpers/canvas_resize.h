#pragma once
// Wide screens (tablets) match the canvas to the height, at a reference resolution scaled
// from the screen, so the portrait layout neither spills nor shrinks to a strip.
#include "platform/engine.h"

class CanvasResize : public platform::Component {
 public:
  float Scale = 0.8f;

  void Awake() override;
};
