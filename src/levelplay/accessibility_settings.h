#pragma once
// The player's play-for-everyone settings, kept in the preference store with the others:
// "ReducedMotion" (flag: no camera roll, no pulses) and "TapTimingOffset" (milliseconds a
// slow screen or touch panel lags; taps are judged where the dot was that long ago), and
// "VibrationOn" (flag, on by default: a light pulse on a green hit where the device can).
#include <string>

namespace platform {
class Services;
}

class AccessibilitySettings {
 public:
  static constexpr const char* ReducedMotionKey = "ReducedMotion";
  static constexpr const char* TapTimingOffsetKey = "TapTimingOffset";
  static constexpr const char* VibrationOnKey = "VibrationOn";
  static constexpr int MaxTapTimingOffset = 200;  // milliseconds

  static bool ReducedMotion(const platform::Services& services);
  static void SetReducedMotion(const platform::Services& services, bool on);
  // 0..MaxTapTimingOffset; a stored value out of range is clamped.
  static int TapTimingOffsetMs(const platform::Services& services);
  static void SetTapTimingOffsetMs(const platform::Services& services, int ms);
  static bool VibrationOn(const platform::Services& services);
  static void SetVibrationOn(const platform::Services& services, bool on);
};
