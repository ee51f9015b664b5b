#pragma once
// The services every component shares: the one program-wide pointer set. The app fills it at
// start-up (before the first scene loads) and clears it at shutdown; tests point it at an
// in-memory store. Components test each pointer before use: an absent service skips the step.
namespace platform {
class PreferenceStore;
class Device;
}  // namespace platform

struct GameServices {
  platform::PreferenceStore* prefs = nullptr;
  platform::Device* device = nullptr;

  static GameServices& Get();
};
