#pragma once
// The reminder: every start of the game clears the pending and shown reminders and schedules
// one for 24 hours later. Persistent; a later copy removes itself.
#include <string>

#include "platform/engine.h"
#include "platform/ref.h"

class NotificationsSender : public platform::Component {
 public:
  static platform::Ref<NotificationsSender> instance;
  static constexpr const char* kChannelId = "channel_id";

  void Awake() override;
  // One notification `Seconds` from now with the texts of "AppName" and `Key`.
  static void Send(double Seconds, const std::string& Key);
};
