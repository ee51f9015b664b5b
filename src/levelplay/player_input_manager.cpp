/*
 * Sorts each pointer-down into the press that starts the dot, a tap on the moving dot, or neither.
 * Update feeds the presses to OnPointerDown, which decides by TapCount and by whether the dot is
 * enabled. A start enables the dot and raises TapCount from 0; ResetTapCount puts it back, so the
 * next press on a disabled dot starts it again. Both events are function-level statics, shared by
 * every instance.
 */
#include "levelplay/player_input_manager.h"

#include "audio/sound_connector.h"
#include "core/trace.h"
#include "levelplay/boost_control.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "ui/ui_elements.h"

void PlayerInputManager::Awake() { services().Set<PlayerInputManager>(this); }

void PlayerInputManager::OnDestroy() { services().Remove<PlayerInputManager>(this); }

core::Event& PlayerInputManager::onPointerDownEvent() {
  static core::Event e;
  return e;
}

core::Event& PlayerInputManager::onPointerDownStartPlayerEvent() {
  static core::Event e;
  return e;
}

void PlayerInputManager::Update() {
  if (!ReadPointerInput) return;
  for (const auto& e : engine().input().events())
    if (e.type == platform::PointerEvent::Type::Down) OnPointerDown();
}

void PlayerInputManager::OnPointerDown() {
  const bool live = Character && !isControlBlocked;
  const bool moving = live && Character->enabled();
  // Tap and start exclude each other. A mixed state, such as TapCount 0 with the dot still
  // enabled, is neither, yet onPointerDownEvent is still raised at the end.
  const bool tap = live && TapCount != 0 && moving;
  const bool start = live && TapCount == 0 && !moving;
  if (core::Trace::Enabled())
    core::Trace::Emit("press", {{"counted", tap || start},
                                {"as", tap     ? "tap"
                                       : start ? "start"
                                               : "ignored"}});
  if (tap) {
    Character->Tap();
    if (SoundConnector* s = SoundConnector::instance.get()) s->PlayPoint();
    if (GameSheduler* g = GameSheduler::instance.get()) g->RotateCamera();
  } else if (start) {
    Character->SetEnabled(true);
    if (SoundConnector* s = SoundConnector::instance.get()) s->PlayPoint();
    if (UI) UI->TapOff();
    TapCount += 1;
    if (GameSheduler* g = GameSheduler::instance.get()) g->RotateCamera();
    BoostControl::ActivateButton();
    BoostControl::DeniedBoostAds();
    onPointerDownStartPlayerEvent().Raise();
  }
  onPointerDownEvent().Raise();
}
