#pragma once
// The services every component shares: the one program-wide pointer set. The app fills it at
// start-up (before the first scene loads) and clears it at shutdown; tests point it at an
// in-memory store. Components test each pointer before use: an absent service skips the step.
namespace platform {
class PreferenceStore;
class Device;
class Web;
class AnalyticsService;
class LocalNotifications;
class Share;
}  // namespace platform

struct GameServices {
  platform::PreferenceStore* prefs = nullptr;
  platform::Device* device = nullptr;
  platform::Web* web = nullptr;
  platform::AnalyticsService* analytics = nullptr;  // none: names reach the log only
  platform::LocalNotifications* notifications = nullptr;
  platform::Share* share = nullptr;

  static GameServices& Get();
};
