#pragma once
// Local notifications: channels and a schedule kept in the preference store (so they outlive
// the process, as the system's own service keeps them), shown through the desktop's
// notification service when they fall due while the game runs. Main thread only.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/device.h"

namespace platform {

class PreferenceStore;

struct NotificationChannel {
  std::string Id;
  std::string Name;
  int Importance = 3;  // default importance
  std::string Description;
};

struct LocalNotification {
  int Id = 0;  // given by SendNotification
  std::string Title;
  std::string Text;
  UtcTime FireTime{};
  std::string SmallIcon;  // names of packaged icons ("icon_1")
  std::string LargeIcon;
  std::string Channel;
};

class LocalNotifications {
 public:
  // Shows one notification; false when it could not be shown (it is then dropped, as a
  // system drops one it cannot show).
  using Presenter = std::function<bool(const LocalNotification&)>;

  LocalNotifications(PreferenceStore& prefs, Device& device);
  ~LocalNotifications();  // waits for a desktop notification being handed over
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  void CancelAllNotifications();           // scheduled and shown
  void CancelAllDisplayedNotifications();  // shown ones leave the desktop's list
  void CancelAllScheduledNotifications();
  std::optional<NotificationChannel> GetNotificationChannel(const std::string& id) const;
  bool IsChannelEnabled(const std::string& id) const {
    return GetNotificationChannel(id).has_value();
  }
  void RegisterNotificationChannel(const NotificationChannel& channel);
  // Schedules `n` on `channel` (which must be registered); answers its id, 0 when refused.
  int SendNotification(LocalNotification n, const std::string& channel);

  std::vector<LocalNotification> Scheduled() const;
  std::vector<int> Displayed() const;
  // Shows every scheduled notification whose time has come (the frame loop calls it).
  void Poll();
  // nullptr: the desktop's service through libnotify (headless runs install a recorder).
  void SetPresenter(Presenter presenter);
  // Look at the schedule at the next Poll (after the clock was moved in tests).
  void PollNow() { nextLook_ = {}; }

 private:
  void Save(const std::vector<LocalNotification>& scheduled) const;
  PreferenceStore& prefs_;
  Device& device_;
  Presenter presenter_;
  UtcTime nextLook_{};
  std::thread desktop_;  // hands due notifications to the desktop
  std::atomic<bool> desktopBusy_{false};
};

// The desktop's notification service (libnotify over D-Bus); false when none is running.
bool ShowDesktopNotification(const LocalNotification& n);

}  // namespace platform
