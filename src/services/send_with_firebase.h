#pragma once
// The analytics service link. The service itself is local for now: it logs each name and puts
// it on the event stream.
#include <string>
#include <vector>

#include "services/event_sender.h"

class SendWithFirebase : public platform::Component, public IAnalyticsSender {
 public:
  bool isDebug = true;

  void SendEvent(const std::string& log) override;
  static void DebugLogCheck(const std::string& log, bool isDebug);
  const std::vector<std::string>& Sent() const { return sent_; }

 private:
  std::vector<std::string> sent_;
};
