/*
 * Holds up to three sprite pointers for outside code to read or tint, and skips a sprite that is
 * not set.
 */
#pragma once
// The sprites of a checkpoint that the colour scheme recolours.
#include "platform/engine.h"
#include "platform/render.h"

class CheckpointColorSet : public platform::Component {
 public:
  platform::SpriteRenderer* Top = nullptr;
  platform::SpriteRenderer* Bottom = nullptr;
  platform::SpriteRenderer* Inline = nullptr;

  platform::SpriteRenderer* GetTop() const { return Top; }
  platform::SpriteRenderer* GetBottom() const { return Bottom; }
  platform::SpriteRenderer* GetInline() const { return Inline; }
  void SetColorTop(platform::Color c) {
    if (Top) Top->color = c;
  }
  void SetColorBottom(platform::Color c) {
    if (Bottom) Bottom->color = c;
  }
  // The outline colour goes to the Inline sprite, the same renderer GetInline returns.
  void SetColorOutline(platform::Color c) {
    if (Inline) Inline->color = c;
  }
};
