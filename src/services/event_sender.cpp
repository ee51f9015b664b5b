#include "services/event_sender.h"

#include "core/log.h"

void EventSender::Send(const std::string& log) {
  core::Log::Info("EventSender Send");
  // The lookup walks every component, so it runs only while nothing is cached.
  if (!_analyticsLogic)
    for (auto* c : engine().FindObjectsOfType<platform::Component>(true))
      if (dynamic_cast<IEventReciever*>(c)) _analyticsLogic = c;
  if (auto* r = dynamic_cast<IEventReciever*>(_analyticsLogic.get())) {
    core::Log::Info("EventSender Send Not Null");
    r->Send(log);
  }
}
