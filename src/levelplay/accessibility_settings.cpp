#include "levelplay/accessibility_settings.h"

#include <algorithm>

#include "levels/game_services.h"
#include "platform/prefs.h"

bool AccessibilitySettings::ReducedMotion() {
  platform::PreferenceStore* prefs = GameServices::Get().prefs;
  return prefs && prefs->GetInt(ReducedMotionKey, 0) != 0;
}

void AccessibilitySettings::SetReducedMotion(bool on) {
  if (platform::PreferenceStore* prefs = GameServices::Get().prefs)
    prefs->SetInt(ReducedMotionKey, on ? 1 : 0);
}

int AccessibilitySettings::TapTimingOffsetMs() {
  platform::PreferenceStore* prefs = GameServices::Get().prefs;
  return prefs ? std::clamp(prefs->GetInt(TapTimingOffsetKey, 0), 0, MaxTapTimingOffset) : 0;
}

void AccessibilitySettings::SetTapTimingOffsetMs(int ms) {
  if (platform::PreferenceStore* prefs = GameServices::Get().prefs)
    prefs->SetInt(TapTimingOffsetKey, std::clamp(ms, 0, MaxTapTimingOffset));
}

bool AccessibilitySettings::VibrationOn() {
  platform::PreferenceStore* prefs = GameServices::Get().prefs;
  return !prefs || prefs->GetInt(VibrationOnKey, 1) != 0;
}

void AccessibilitySettings::SetVibrationOn(bool on) {
  if (platform::PreferenceStore* prefs = GameServices::Get().prefs)
    prefs->SetInt(VibrationOnKey, on ? 1 : 0);
}
