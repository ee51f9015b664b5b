/*
 * Records an event name, passes it to the analytics service and the trace stream, then checks its
 * form.
 */
#include "services/send_with_firebase.h"

#include <cctype>

#include "core/log.h"
#include "core/trace.h"
#include "platform/analytics.h"
#include "platform/services.h"

void SendWithFirebase::SendEvent(const std::string& log) {
  core::Log::Info("SendWithFirebase");
  sent_.push_back(log);
  if (platform::AnalyticsService* service = services().Get<platform::AnalyticsService>())
    service->LogEvent(log);
  if (core::Trace::Enabled()) core::Trace::Emit("analytics", {{"name", log}});
  // Runs after sending, so a name that fails the check has still gone out.
  DebugLogCheck(log, isDebug);
}

void SendWithFirebase::DebugLogCheck(const std::string& log, bool isDebug) {
  if (log.size() > 40) {
    core::Log::Error("Reached max symbols count");
    return;
  }
  // Taken as unsigned char because std::isalnum is undefined for negative values other than EOF.
  for (unsigned char c : log)
    if (!std::isalnum(c) && c != '_') {
      core::Log::Error("Used deprecate symbol in event");
      return;
    }
  if (isDebug) core::Log::Info("[ANALYTICS] " + log);
}
