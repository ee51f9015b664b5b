#pragma once
// A light vibration on devices that have a motor (a phone, a pad with rumble, a browser that
// can vibrate); a quiet no-op everywhere else. The window backend installs the device's motor;
// tests install a recorder. Main thread only.
#include <functional>

namespace platform {

class Haptics {
 public:
  // Plays a pulse of `strength` (0..1) for `milliseconds`; answers false when it could not.
  using Motor = std::function<bool(float strength, int milliseconds)>;

  static void Install(Motor motor);  // nullptr: no motor
  static bool Available();
  static bool Pulse(float strength, int milliseconds);
};

}  // namespace platform
