#pragma once
// The analytics service link: each name goes to the analytics layer (the local sink and, with
// consent, the collector), to the debug log and to the simulator's event stream.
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
