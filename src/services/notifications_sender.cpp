/*
 * Keeps one sender alive across scenes and schedules the reminder through the local notification
 * service. Send is static and finds its services through the instance, so a call made before Awake
 * has set it does nothing.
 */
#include "services/notifications_sender.h"

#include <chrono>

#include "core/log.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/notifications.h"
#include "platform/services.h"

platform::Ref<NotificationsSender> NotificationsSender::instance;

void NotificationsSender::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  // Must come before the Send below, which returns at once without an instance.
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  platform::LocalNotifications* service = services().Get<platform::LocalNotifications>();
  if (!service) return;
  service->CancelAllNotifications();
  service->CancelAllDisplayedNotifications();
  service->CancelAllScheduledNotifications();
  if (!service->IsChannelEnabled(kChannelId))
    service->RegisterNotificationChannel(
        {kChannelId, "Default Channel", 3, "Generic notifications"});
  // 86400 is 24 * 60 * 60 seconds. As each start cancels the earlier reminder, it reaches only a
  // player who stays away for a day.
  Send(86400, "UserBackPush");
}

void NotificationsSender::Send(double Seconds, const std::string& Key) {
  NotificationsSender* sender = instance.get();
  if (!sender) return;
  platform::LocalNotifications* service = sender->services().Get<platform::LocalNotifications>();
  platform::Device* device = sender->services().Get<platform::Device>();
  if (!service || !device) return;
  platform::LocalNotification n;
  // The texts are looked up now, so the notification carries the language active at scheduling.
  n.Title = Localizator::GetTextValue("AppName");
  n.Text = Localizator::GetTextValue(Key);
  n.FireTime = device->UtcNow() + std::chrono::duration_cast<platform::UtcTime::duration>(
                                      std::chrono::duration<double>(Seconds));
  n.SmallIcon = "icon_1";
  n.LargeIcon = "icon_0";
  service->SendNotification(std::move(n), kChannelId);
}
