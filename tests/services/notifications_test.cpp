// The reminder schedule on the virtual clock: every start replaces the pending reminder with
// one 24 hours ahead; the channel is registered once; a due reminder is shown once.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/notifications.h"
#include "services/notifications_sender.h"
#include "services_fixture.h"

namespace {

using namespace std::chrono_literals;

// Drives platform::LocalNotifications through game starts and clock changes. StartGame plays a
// launch in a short-lived engine that borrows the test's prefs, device and service, so a reminder
// set by one start is still there for the next. The tests move `now`, which the device clock
// returns, then call PollNow and Poll to bring due reminders to the presenter, which records them
// in `shown`.
struct NotificationsTest : ServicesFixture {
  platform::LocalNotifications service{prefs, device};
  std::vector<platform::LocalNotification> shown;

  NotificationsTest() {
    engine.services().Set<platform::LocalNotifications>(&service);
    service.SetPresenter([this](const platform::LocalNotification& n) {
      shown.push_back(n);
      return true;
    });
  }
  // A start of the game process: a fresh engine with the persistent sender.
  void StartGame() {
    platform::Engine process;
    process.services().Set<platform::PreferenceStore>(&prefs);
    process.services().Set<platform::Device>(&device);
    process.services().Set<platform::LocalNotifications>(&service);
    process.CreateObject("NotificationsSender")->AddComponent<NotificationsSender>();
    // Ends the sender while `process` and its registered services still exist. The reminder
    // outlives it, since it belongs to the shared service.
    process.UnloadAll();
  }
};

TEST_F(NotificationsTest, TwoStartsWithinAnHourLeaveOneReminderADayAfterTheSecond) {
  StartGame();
  ASSERT_TRUE(service.IsChannelEnabled("channel_id"));
  // Kept as raw text, so a second registration or a changed field would show up in the comparison
  // after the next start.
  const std::string channels = prefs.GetString("LocalNotifications.Channels");
  now += 40min;
  StartGame();
  EXPECT_EQ(prefs.GetString("LocalNotifications.Channels"), channels) << "registered once";
  auto scheduled = service.Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  const auto& n = scheduled[0];
  // The clock has gone from 09:00 to 09:40, so the reminder is due at 09:40 the next day. A size
  // of 1 shows that the one for 09:00 is gone.
  EXPECT_EQ(n.FireTime, now + 24h);
  EXPECT_EQ(n.Title, "Lumivo");
  EXPECT_EQ(n.Text, "Come back!");
  EXPECT_EQ(n.Channel, "channel_id");
  EXPECT_EQ(n.SmallIcon, "icon_1");
  EXPECT_EQ(n.LargeIcon, "icon_0");
  auto channel = service.GetNotificationChannel("channel_id");
  ASSERT_TRUE(channel);
  EXPECT_EQ(channel->Name, "Default Channel");
  EXPECT_EQ(channel->Importance, 3);
  EXPECT_EQ(channel->Description, "Generic notifications");
}

TEST_F(NotificationsTest, ADueReminderIsShownOnceAndTheNextStartClearsIt) {
  StartGame();
  now += 23h;
  service.PollNow();
  service.Poll();
  EXPECT_TRUE(shown.empty());
  // 23h + 1h lands exactly on the fire time, so a reminder is already due when the clock equals
  // it.
  now += 1h;
  service.PollNow();
  service.Poll();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Come back!");
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_EQ(service.Displayed().size(), 1u);
  service.PollNow();
  service.Poll();
  EXPECT_EQ(shown.size(), 1u);
  StartGame();
  EXPECT_TRUE(service.Displayed().empty());
  EXPECT_EQ(service.Scheduled().size(), 1u);
}

TEST_F(NotificationsTest, ADamagedScheduleIsReportedAndStartedAfresh) {
  prefs.SetString("LocalNotifications.Scheduled", "{not json");
  // Reading is enough to detect the damage: the list comes back empty and the log names the key
  // before any start has run.
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_TRUE(Logged("LocalNotifications.Scheduled is damaged"));
  StartGame();
  EXPECT_EQ(service.Scheduled().size(), 1u);
  // An unregistered channel schedules nothing.
  EXPECT_EQ(service.SendNotification({}, "nope"), 0);
}

}  // namespace
