/*
 * Switches a tile between its highlighted and normal look through two separate pairs of methods,
 * one for the frame sprite and one for the alpha and idle effect. Wait links the second pair:
 * while it is set, further ActiveHexAlpha calls start no second delay.
 */
#include "menu/scroll_effect.h"

#include "platform/game_object.h"
#include "platform/ui/image.h"

void ScrollEffect::SetFrameSprites(const platform::Sprite& active,
                                   const platform::Sprite& disabled) {
  Active = active;
  Disabled = disabled;
}

void ScrollEffect::ActiveHexSprite() {
  // An unset sprite leaves the frame as it is, and comparing paths avoids assigning the same
  // picture again.
  if (Hex && Active && Hex->sprite.path != Active.path) Hex->sprite = Active;
}

void ScrollEffect::DisableHexSprite() {
  if (Hex && Disabled && Hex->sprite.path != Disabled.path) Hex->sprite = Disabled;
}

void ScrollEffect::ActiveHexAlpha() {
  if (!Wait) {
    platform::Ref<ScrollEffect> self(this);
    // The values come in as parameters because a coroutine keeps copies of those, while lambda
    // captures would be gone after the first wait.
    Wait = StartSequence([](platform::Ref<ScrollEffect> fx, double delay) -> core::Sequence {
      co_await core::Wait::Realtime(delay);
      if (fx && fx->ParticleIdle) fx->ParticleIdle->SetActive(true);
    }(self, DelayIdle));
  }
  if (!withoutColorChange && Hex) Hex->color.a = 1;
}

void ScrollEffect::DisableHexAlpha() {
  if (Wait) StopSequence(Wait);
  if (ParticleIdle && ParticleIdle->activeSelf()) ParticleIdle->SetActive(false);
  if (!withoutColorChange && Hex) Hex->color.a = InactiveAlpha;
}

// Sequences end with the object: a culled tile starts its idle wait afresh.
void ScrollEffect::OnDisable() { Wait = 0; }
