/*
 * Passes each event name to a cached IAnalyticsSender; if several exist the last one found is
 * used, and without one the name is dropped.
 */
#include "services/analytics.h"

#include "core/log.h"

void Analytics::Send(const std::string& Log) {
  core::Log::Info("Analytics");
  if (!_analyticsSender)
    for (auto* c : engine().FindObjectsOfType<platform::Component>(true))
      if (dynamic_cast<IAnalyticsSender*>(c)) _analyticsSender = c;
  if (auto* s = dynamic_cast<IAnalyticsSender*>(_analyticsSender.get())) {
    core::Log::Info("Analytics Send Not Null");
    s->SendEvent(Log);
  }
}
