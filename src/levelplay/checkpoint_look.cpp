/*
 * Turns a checkpoint's activation into its tapped look. Awake hides the stamp and subscribes to
 * the ZoneControl; OnActivated records the dot's zone, colours the stamp and starts Settle, which
 * dims the discs over 0.3 seconds. An activation outside the zones changes nothing on screen.
 */
#include "levelplay/checkpoint_look.h"

#include <algorithm>

#include "levelplay/player_movement.h"
#include "levelplay/zone_control.h"
#include "platform/ref.h"
#include "platform/transform.h"

platform::Color CheckpointLook::ZoneColor(Zones::ZonesType type) {
  switch (type) {
    case Zones::ZonesType::Red:
      return {1.0f, 0.36f, 0.40f, 1};
    case Zones::ZonesType::Orange:
      return {1.0f, 0.72f, 0.22f, 1};
    case Zones::ZonesType::Green:
      return {0.36f, 0.95f, 0.55f, 1};
    case Zones::ZonesType::None:
      break;
  }
  return {1, 1, 1, 1};
}

void CheckpointLook::Awake() {
  if (!Control) Control = GetComponent<ZoneControl>();
  if (Stamp) Stamp->gameObject()->SetActive(false);
  if (!Control) return;
  // The listener holds a Ref and tests it, so a call that comes after this component is gone does
  // nothing.
  platform::Ref<CheckpointLook> self(this);
  listener_ = Control->Activated.Add([self] {
    if (self) self->OnActivated();
  });
}

void CheckpointLook::OnDestroy() {
  // The control may be destroyed before this component, hence the test before touching its event.
  if (platform::Ref<ZoneControl> c(Control); c) Control->Activated.Remove(listener_);
}

void CheckpointLook::OnActivated() {
  // The tap that activates a checkpoint is judged by the zone the dot is in at that moment.
  const PlayerMovement* dot = PlayerMovement::instance.get();
  scored_ = dot ? dot->CurrentZone : Zones::ZonesType::None;
  if (scored_ == Zones::ZonesType::None) return;
  // Each disc's alpha is saved so Settle can scale it from its own starting value.
  for (std::size_t i = 0; i < ZoneSprites.size(); ++i)
    alpha_[i] = ZoneSprites[i] ? ZoneSprites[i]->color.a : 0.0f;
  if (Stamp) {
    Stamp->color = ZoneColor(scored_);
    Stamp->gameObject()->SetActive(true);
  }
  StartSequence(Settle());
}

core::Sequence CheckpointLook::Settle() {
  float t = 0;
  while (t < 1) {
    co_await core::Wait::Frame();
    t = std::min(1.0f, t + static_cast<float>(time().deltaTime) / 0.3f);
    // With ScoredAlpha at 0.3, k goes from 1 through 0.65 at half time to 0.3.
    const float k = 1.0f - (1.0f - ScoredAlpha) * t;
    for (std::size_t i = 0; i < ZoneSprites.size(); ++i)
      if (ZoneSprites[i]) ZoneSprites[i]->color.a = alpha_[i] * k;
    if (Stamp) {
      // Pops a little past its size, then settles.
      const float s = StampSize * (t < 0.6f ? t / 0.6f * 1.25f : 1.25f - (t - 0.6f) / 0.4f * 0.25f);
      // For a StampSize of 0.2 the size peaks at 0.25 when t is 0.6 and ends at 0.2.
      Stamp->size = glm::vec2(s);
    }
  }
}
