/*
 * Turns unscaled time into a cosine fade: Glow's alpha is 0 at phase 0 and MaxAlpha at 0.5.
 */
#include "menu/idle_pulse.h"

#include <cmath>

#include "platform/ui/graphic.h"

void IdlePulse::Update() {
  phase_ += time().unscaledDeltaTime / std::max(0.1f, Period);
  // Dropping whole cycles leaves the wave unbroken.
  if (phase_ > 1000) phase_ -= 1000;
  const float wave = 0.5f - 0.5f * static_cast<float>(std::cos(phase_ * 2 * 3.14159265358979));
  if (Glow) Glow->color.a = MaxAlpha * wave;
}
