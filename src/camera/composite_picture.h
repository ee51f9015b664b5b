#pragma once
// A level picture shown as its outline, its outline with the level's gradient, or in full: the
// menu's previews pick the form by the level's stars.
#include "platform/engine.h"
#include "platform/render.h"

class CompositePicture : public platform::Component {
 public:
  enum class State : int { Outline = 0, OutlineGradient = 1, Full = 2 };

  struct Composite {
    platform::SpriteRenderer* Outline = nullptr;
    platform::SpriteRenderer* OutlineGradient = nullptr;
    platform::SpriteRenderer* Full = nullptr;
    platform::GradientSpriteEffect* GradientComponent = nullptr;
    platform::Color GradientColorStart{1, 1, 1, 1};
    platform::Color GradientColorEnd{1, 1, 1, 1};
    int OutlineColorType = 0;
  };
  Composite Object;

  // Shows only the renderer of `s` (another value leaves visibility alone), then applies the
  // stored gradient colours again.
  void ActivateState(State s);
  void InitState(State s) { ActivateState(s); }
  void SetColors(platform::Color start, platform::Color end, int outlineColor);
  void SetPreview(const platform::Sprite& s);
  void InitSprite(const platform::Sprite& s) { SetPreview(s); }
};
