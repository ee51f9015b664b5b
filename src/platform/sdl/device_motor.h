#pragma once
// The device's vibration motor for platform::Haptics: SDL's haptic device (a phone's vibrator,
// a pad's rumble) or, in a browser, navigator.vibrate. Nothing is installed when there is none.
namespace platform::sdl {

void InstallDeviceMotor();
void ReleaseDeviceMotor();

}  // namespace platform::sdl
