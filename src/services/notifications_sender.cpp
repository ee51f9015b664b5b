#include "services/notifications_sender.h"

#include <chrono>

#include "core/log.h"
#include "levels/game_services.h"
#include "locale/localizator.h"
#include "platform/device.h"
#include "platform/game_object.h"
#include "platform/notifications.h"

platform::Ref<NotificationsSender> NotificationsSender::instance;

void NotificationsSender::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  platform::LocalNotifications* service = GameServices::Get().notifications;
  if (!service) return;
  service->CancelAllNotifications();
  service->CancelAllDisplayedNotifications();
  service->CancelAllScheduledNotifications();
  if (!service->IsChannelEnabled(kChannelId))
    service->RegisterNotificationChannel(
        {kChannelId, "Default Channel", 3, "Generic notifications"});
  Send(86400, "UserBackPush");
}

void NotificationsSender::Send(double Seconds, const std::string& Key) {
  platform::LocalNotifications* service = GameServices::Get().notifications;
  platform::Device* device = GameServices::Get().device;
  if (!service || !device) return;
  platform::LocalNotification n;
  n.Title = Localizator::GetTextValue("AppName");
  n.Text = Localizator::GetTextValue(Key);
  n.FireTime = device->UtcNow() + std::chrono::duration_cast<platform::UtcTime::duration>(
                                      std::chrono::duration<double>(Seconds));
  n.SmallIcon = "icon_1";
  n.LargeIcon = "icon_0";
  service->SendNotification(std::move(n), kChannelId);
}
