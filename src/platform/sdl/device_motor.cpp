/*
 * Connects Haptics to the browser's vibrate call or to SDL's first haptic device, whose one static
 * handle is shared by install, playback and release.
 */
#include "platform/sdl/device_motor.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/haptics.h"

namespace platform::sdl {
namespace {
// Non-null also means one reference to SDL's haptic subsystem is held, so a repeated install
// returns early and release quits the subsystem only once.
SDL_Haptic* motor = nullptr;
}  // namespace

void InstallDeviceMotor() {
#ifdef __EMSCRIPTEN__
  Haptics::Install([](float, int ms) {
    return EM_ASM_INT({ return navigator.vibrate ? (navigator.vibrate($0) ? 1 : 0) : 0; }, ms) != 0;
  });
#else
  if (motor || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
  if (SDL_NumHaptics() > 0) motor = SDL_HapticOpen(0);
  if (motor && SDL_HapticRumbleInit(motor) != 0) {
    SDL_HapticClose(motor);
    motor = nullptr;
  }
  if (!motor) {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return;
  }
  Haptics::Install([](float strength, int ms) {
    return motor && SDL_HapticRumblePlay(motor, strength, static_cast<Uint32>(ms)) == 0;
  });
#endif
}

void ReleaseDeviceMotor() {
  // Detached before the device its callback plays on is closed.
  Haptics::Install(nullptr);
#ifndef __EMSCRIPTEN__
  if (!motor) return;
  SDL_HapticClose(motor);
  motor = nullptr;
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
#endif
}

}  // namespace platform::sdl
