#pragma once
// The finish circle that the colour scheme recolours.
#include "platform/engine.h"
#include "platform/render.h"

class FinishColorSet : public platform::Component {
 public:
  platform::SpriteRenderer* FinishCircle = nullptr;

  void SetColor(platform::Color c) {
    if (FinishCircle) FinishCircle->color = c;
  }
  platform::SpriteRenderer* GetSpriteRenderer() const { return FinishCircle; }
};
