#pragma once
// Reveals the finished picture in one of three ways chosen by the stars of the run. It
// registers with the level controller whenever it is enabled.
#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/render.h"

class AppearMode : public platform::Component {
 public:
  enum class AppearModeList : int { Outline = 0, Gradient = 1, Full = 2 };

  platform::LineRenderer* OutlineS = nullptr;
  platform::GradientSpriteEffect* Gradient = nullptr;
  platform::SpriteRenderer* SpriteRenderer = nullptr;
  float SwitchSpeed = 1;
  core::Event switchEnd;

  void OnEnable() override;
  void Appear(int Mode);
  int LastMode() const { return lastMode_; }

 private:
  core::Sequence Reveal(int mode);
  int lastMode_ = -1;
};
