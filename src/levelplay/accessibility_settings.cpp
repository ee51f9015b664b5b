/*
 * Reads and writes three player settings as integers in the preference store, looked up from the
 * services on each call. Without a store, writes do nothing and reads give the defaults: motion
 * not reduced, no offset, vibration on.
 */
#include "levelplay/accessibility_settings.h"

#include <algorithm>

#include "platform/prefs.h"
#include "platform/services.h"

bool AccessibilitySettings::ReducedMotion(const platform::Services& services) {
  platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>();
  return prefs && prefs->GetInt(ReducedMotionKey, 0) != 0;
}

void AccessibilitySettings::SetReducedMotion(const platform::Services& services, bool on) {
  if (platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>())
    prefs->SetInt(ReducedMotionKey, on ? 1 : 0);
}

int AccessibilitySettings::TapTimingOffsetMs(const platform::Services& services) {
  platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>();
  // Clamped on reading as well as on writing, so a stored 350 answers 200 and a negative value 0.
  return prefs ? std::clamp(prefs->GetInt(TapTimingOffsetKey, 0), 0, MaxTapTimingOffset) : 0;
}

void AccessibilitySettings::SetTapTimingOffsetMs(const platform::Services& services, int ms) {
  if (platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>())
    prefs->SetInt(TapTimingOffsetKey, std::clamp(ms, 0, MaxTapTimingOffset));
}

bool AccessibilitySettings::VibrationOn(const platform::Services& services) {
  platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>();
  // Both a missing store and a missing key mean on, unlike the reduced-motion flag.
  return !prefs || prefs->GetInt(VibrationOnKey, 1) != 0;
}

void AccessibilitySettings::SetVibrationOn(const platform::Services& services, bool on) {
  if (platform::PreferenceStore* prefs = services.Get<platform::PreferenceStore>())
    prefs->SetInt(VibrationOnKey, on ? 1 : 0);
}
