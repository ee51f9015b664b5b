#pragma once
// Receives the analytics names and hands them to the sender that talks to the service.
#include "services/event_sender.h"

class Analytics : public platform::Component, public IEventReciever {
 public:
  void Send(const std::string& Log) override;

 private:
  platform::Ref<platform::Component> _analyticsSender;
};
