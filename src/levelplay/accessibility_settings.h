#pragma once
// The player's play-for-everyone settings, kept in the preference store with the others:
// "ReducedMotion" (flag: no camera roll, no pulses) and "TapTimingOffset" (milliseconds a
// slow screen or touch panel lags; taps are judged where the dot was that long ago), and
// "VibrationOn" (flag, on by default: a light pulse on a green hit where the device can).
#include <string>

class AccessibilitySettings {
 public:
  static constexpr const char* ReducedMotionKey = "ReducedMotion";
  static constexpr const char* TapTimingOffsetKey = "TapTimingOffset";
  static constexpr const char* VibrationOnKey = "VibrationOn";
  static constexpr int MaxTapTimingOffset = 200;  // milliseconds

  static bool ReducedMotion();
  static void SetReducedMotion(bool on);
  // 0..MaxTapTimingOffset; a stored value out of range is clamped.
  static int TapTimingOffsetMs();
  static void SetTapTimingOffsetMs(int ms);
  static bool VibrationOn();
  static void SetVibrationOn(bool on);
};
