#pragma once
// Where the scene's analytics events are bound: passes each name to the scene's receiver.
#include <string>

#include "platform/engine.h"

class IEventReciever {
 public:
  virtual ~IEventReciever() = default;
  virtual void Send(const std::string& Log) = 0;
};

class IAnalyticsSender {
 public:
  virtual ~IAnalyticsSender() = default;
  virtual void SendEvent(const std::string& log) = 0;
};

class EventSender : public platform::Component {
 public:
  void Send(const std::string& log);

 private:
  platform::Ref<platform::Component> _analyticsLogic;
};
