/*
 * Puts the app's device services into the engine's service table, then creates the objects that
 * work with them. In a window it first opens analytics if the app has none; headless runs replace
 * launching and notifying with trace events. FirstSceneAfterStart asks which scenes are
 * registered, so it can answer Loading only once that scene exists.
 */
#include "app/services_boot.h"

#include "core/log.h"
#include "core/trace.h"
#include "levels/content_packs.h"
#include "levels/project_config.h"
#include "platform/analytics.h"
#include "platform/notifications.h"
#include "platform/share.h"
#include "platform/user_folders.h"
#include "scenes/services_objects.h"
#include "services/privacy_policy.h"

namespace lumivo {

void BootServices(App& app) {
  platform::Services& s = app.engine().services();
  s.Set<platform::Web>(&app.web());
  s.Set<platform::Share>(&app.share());
  s.Set<platform::LocalNotifications>(&app.notifications());
  if (app.headless()) {
    // Tests and the simulator never start desktop programs or show desktop notifications.
    app.share().SetLauncher([](const std::vector<std::string>& argv) {
      if (core::Trace::Enabled()) core::Trace::Emit("share", {{"open", argv.back()}});
      return true;
    });
    app.notifications().SetPresenter([](const platform::LocalNotification& n) {
      if (core::Trace::Enabled())
        core::Trace::Emit("notification", {{"title", n.Title}, {"text", n.Text}});
      return true;
    });
  } else if (!app.analytics()) {
    auto folder = platform::UserDataFolder();
    if (folder) {
      platform::AnalyticsOptions o;
      o.folder = folder.value() + "analytics";
      o.collectorUrl = AndroidProjectConfig::Get().Services.AnalyticsCollector;
      // The clock keeps a reference to the app's device, so it must not be called after the device
      // is gone.
      o.clock = [&device = app.device()] { return device.UtcNow(); };
      auto service = platform::AnalyticsService::Open(std::move(o));
      // A failed open is logged and start-up goes on without the service.
      if (service)
        app.SetAnalytics(std::move(service.value()));
      else
        core::Log::Error(service.error() + " (events reach the log only)");
    } else {
      core::Log::Error(folder.error() + " (analytics events reach the log only)");
    }
  }
  // Read again here because the branch above may just have set it; it can still be null, hence the
  // test on the next line.
  s.Set<platform::AnalyticsService>(app.analytics());
  // The stored consent reaches analytics before the service objects are created.
  if (app.analytics()) app.analytics()->SetConsent(PrivacyPolicy::HasConsent(s));
  scenes::CreateServiceObjects(app.engine());
  // Packs downloaded on an earlier start are played also when this start cannot fetch any.
  if (auto folder = platform::UserDataFolder()) ContentPacks::Install(folder.value() + "content");
  if (!app.engine().HasScene("Loading")) scenes::RegisterLoadingScene(app.engine());
}

std::string FirstSceneAfterStart(platform::Engine& engine) {
  // Both conditions count: a configured bundle without a registered Loading scene still starts at
  // the splash or the menu.
  if (!AndroidProjectConfig::Get().Services.BundleUrl.empty() && engine.HasScene("Loading"))
    return "Loading";
  return engine.HasScene("Splash") ? "Splash" : "Menu";
}

}  // namespace lumivo
