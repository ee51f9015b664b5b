#include "levelplay/appear_mode.h"

#include <algorithm>

#include "levelplay/game_sheduler.h"

void AppearMode::OnEnable() {
  if (GameSheduler* g = GameSheduler::instance.get()) g->SetAppearMode(this);
  if (OutlineS) {
    OutlineS->startColor.a = 0;
    OutlineS->endColor.a = 0;
    OutlineS->SetEnabled(false);
  }
}

void AppearMode::Appear(int Mode) {
  lastMode_ = Mode;
  if (OutlineS) OutlineS->SetEnabled(true);
  StartSequence(Reveal(Mode));
}

// Runs on real time: the win window freezes game time while a later reveal plays.
core::Sequence AppearMode::Reveal(int mode) {
  const bool full = mode == static_cast<int>(AppearModeList::Full);
  const bool gradient = mode == static_cast<int>(AppearModeList::Gradient);
  const bool outline = mode == static_cast<int>(AppearModeList::Outline);
  if (full || gradient || outline) {
    if (SpriteRenderer) SpriteRenderer->SetEnabled(!outline);
    if (Gradient) Gradient->SetEnabled(gradient);
  }
  if (SpriteRenderer) SpriteRenderer->color.a = 0;
  if (Gradient) Gradient->Alpha = 0;
  if (OutlineS) {
    OutlineS->startColor.a = 1;
    OutlineS->endColor.a = 1;
  }
  float t = 0;
  while (t < 1) {
    co_await core::Wait::Realtime(0);
    t = std::min(1.0f, t + SwitchSpeed * static_cast<float>(time().unscaledDeltaTime));
    if ((full || gradient) && SpriteRenderer) SpriteRenderer->color.a = t;
    if (gradient && Gradient) Gradient->Alpha = t;
  }
  switchEnd.Raise();
}
