/*
 * Keeps notification channels, a schedule and the ids already shown as JSON lists in the
 * preference store, and hands notifications over once they are due. SendNotification checks the
 * channel, gives out an id and appends to the schedule. Poll later splits that schedule into
 * entries that still wait and entries that are due, and passes the due ones to the presenter or to
 * ShowDesktopNotification. On the desktop that last step runs on a thread of its own, and
 * desktopBusy_ keeps a second batch from starting before the first is done. The lists are read
 * from the store again each time, so no copy in memory can drift from it.
 */
#include "platform/notifications.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#else
#include <libnotify/notify.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/log.h"
#include "platform/backend.h"
#include "platform/json.h"
#include "platform/prefs.h"

namespace platform {

namespace {

// The four preference keys are the saved format: under a changed name, the channels, schedule or
// ids of earlier runs would no longer be found.
constexpr const char* kChannelsKey = "LocalNotifications.Channels";
constexpr const char* kScheduleKey = "LocalNotifications.Scheduled";
constexpr const char* kShownKey = "LocalNotifications.Displayed";
constexpr const char* kNextIdKey = "LocalNotifications.NextId";

// A missing key reads as "[]" and gives an empty list without a message. Text that does not parse,
// or parses to something other than an array, is logged and also read as empty. The stored text
// stays as it is until the next write to that key replaces it.
Json ReadList(const PreferenceStore& prefs, const char* key) {
  const std::string text = prefs.GetString(key, "[]");
  auto parsed = ParseJson(text, key);
  if (parsed && parsed.value().is_array()) return parsed.value();
  core::Log::Error(std::string("notifications: ") + key + " is damaged; starting it afresh");
  return Json::array();
}

// Any fraction of a second is cut off: 5.9 s after the epoch is stored as 5, so a reloaded
// notification can fall due slightly before the time it was given.
std::int64_t Seconds(UtcTime t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace

// Runs on the worker thread when Poll hands over a desktop batch, so it works from its argument
// and must not touch the members of LocalNotifications.
bool ShowDesktopNotification(const LocalNotification& n) {
#ifdef __EMSCRIPTEN__
  // The browser's notifications where the player allowed them; otherwise one log line.
  if (browser::Notify(n.Title, n.Text)) return true;
  core::Log::Info("notifications: not allowed in this browser; \"" + n.Title + "\" not shown");
  return false;
#else
  // Without a session bus there is no notification service to talk to (and libnotify would
  // wait for one).
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // An address that is set but empty counts as no bus too.
  if (!bus || !*bus) return false;
  // libnotify is set up by the first notification that gets this far; later ones find it
  // initialised and skip the call.
  if (!notify_is_initted() && !notify_init("Lumivo")) return false;
  // Opening the file is the test for whether the icon exists. An empty LargeIcon gives
  // "/icons/.png", which falls back to the general picture unless such a file is there.
  std::string icon = AssetsPath() + "/icons/" + n.LargeIcon + ".png";
  if (std::FILE* f = std::fopen(icon.c_str(), "rb"))
    std::fclose(f);
  else
    icon = AssetsPath() + "/pictures/star_cat_active.png";
  // The new object belongs to us and is released below, whether or not it could be shown.
  NotifyNotification* shown =
      notify_notification_new(n.Title.c_str(), n.Text.c_str(), icon.c_str());
  // libnotify fills this in only on failure, and the caller has to free it.
  GError* error = nullptr;
  const bool ok = notify_notification_show(shown, &error);
  if (error) g_error_free(error);
  g_object_unref(G_OBJECT(shown));
  return ok;
#endif
}

LocalNotifications::LocalNotifications(PreferenceStore& prefs, Device& device)
    : prefs_(prefs), device_(device) {}

// The worker writes to desktopBusy_ through `this`, so it must end before the members go.
// Destroying a std::thread that is still joinable would also end the program.
LocalNotifications::~LocalNotifications() {
  if (desktop_.joinable()) desktop_.join();
}

void LocalNotifications::SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

void LocalNotifications::CancelAllNotifications() {
  CancelAllScheduledNotifications();
  CancelAllDisplayedNotifications();
}

// Deletes the stored list of ids. The key is looked up first because PreferenceStore::DeleteKey
// queues a write and a report even for a key that is not there.
void LocalNotifications::CancelAllDisplayedNotifications() {
  if (prefs_.HasKey(kShownKey)) prefs_.DeleteKey(kShownKey);
}

void LocalNotifications::CancelAllScheduledNotifications() {
  if (prefs_.HasKey(kScheduleKey)) prefs_.DeleteKey(kScheduleKey);
}

std::optional<NotificationChannel> LocalNotifications::GetNotificationChannel(
    const std::string& id) const {
  // An entry without an "id" matches nothing, not even an empty id, because an absent value
  // differs from every string.
  for (const Json& c : ReadList(prefs_, kChannelsKey)) {
    if (JsonString(c, "id") != id) continue;
    NotificationChannel out;
    out.Id = id;
    out.Name = JsonString(c, "name").value_or("");
    // 3 repeats the default of NotificationChannel::Importance; the two should change together.
    out.Importance = static_cast<int>(JsonInt(c, "importance").value_or(3));
    out.Description = JsonString(c, "description").value_or("");
    return out;
  }
  return std::nullopt;
}

// Registering an id again replaces its entry: the others are copied over, the old one is left out
// and the new one goes to the end. This keeps at most one entry per id, which
// GetNotificationChannel relies on when it stops at the first match.
void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  Json list = Json::array();
  for (const Json& c : ReadList(prefs_, kChannelsKey))
    if (JsonString(c, "id") != channel.Id) list.push_back(c);
  list.push_back({{"id", channel.Id},
                  {"name", channel.Name},
                  {"importance", channel.Importance},
                  {"description", channel.Description}});
  prefs_.SetString(kChannelsKey, DumpJson(list));
}

// FireTime is not checked: a time in the past is accepted, and the notification falls due at the
// next look at the schedule.
int LocalNotifications::SendNotification(LocalNotification n, const std::string& channel) {
  if (!IsChannelEnabled(channel)) {
    core::Log::Error("notifications: channel " + channel + " is not registered; \"" + n.Title +
                     "\" not scheduled");
    return 0;
  }
  // Ids start at 1, which leaves 0 free to mean refused. The counter is stored before the
  // schedule, so if the process stops between the two writes an id is skipped rather than given
  // out twice. Cancelling does not reset it.
  const int id = prefs_.GetInt(kNextIdKey, 1);
  prefs_.SetInt(kNextIdKey, id + 1);
  n.Id = id;
  n.Channel = channel;
  auto list = Scheduled();
  list.push_back(std::move(n));
  Save(list);
  return id;
}

// Reads back what Save wrote, so the key names in the two must agree. A missing field takes an
// empty or zero value instead of dropping the entry; without a fireTime the notification dates
// from the epoch and is due at once.
std::vector<LocalNotification> LocalNotifications::Scheduled() const {
  std::vector<LocalNotification> out;
  for (const Json& j : ReadList(prefs_, kScheduleKey)) {
    LocalNotification n;
    n.Id = static_cast<int>(JsonInt(j, "id").value_or(0));
    n.Title = JsonString(j, "title").value_or("");
    n.Text = JsonString(j, "text").value_or("");
    n.FireTime = UtcTime(std::chrono::seconds(JsonInt(j, "fireTime").value_or(0)));
    n.SmallIcon = JsonString(j, "smallIcon").value_or("");
    n.LargeIcon = JsonString(j, "largeIcon").value_or("");
    n.Channel = JsonString(j, "channel").value_or("");
    out.push_back(std::move(n));
  }
  return out;
}

// Entries that are not whole numbers are passed over, so one bad element does not cost the rest of
// the list.
std::vector<int> LocalNotifications::Displayed() const {
  std::vector<int> out;
  for (const Json& j : ReadList(prefs_, kShownKey))
    if (j.is_number_integer()) out.push_back(j.get<int>());
  return out;
}

// Replaces the whole stored schedule; whatever is not in `scheduled` is gone afterwards.
void LocalNotifications::Save(const std::vector<LocalNotification>& scheduled) const {
  Json list = Json::array();
  for (const auto& n : scheduled)
    list.push_back({{"id", n.Id},
                    {"title", n.Title},
                    {"text", n.Text},
                    {"fireTime", Seconds(n.FireTime)},
                    {"smallIcon", n.SmallIcon},
                    {"largeIcon", n.LargeIcon},
                    {"channel", n.Channel}});
  prefs_.SetString(kScheduleKey, DumpJson(list));
}

// Meant to be called each frame, and cheap for it: most calls end at the time check. When a look
// does happen, each entry either goes to `waiting` or is handed over and leaves the schedule.
void LocalNotifications::Poll() {
  const UtcTime now = device_.UtcNow();
  // Reading the schedule means parsing it: once a second is plenty.
  if (now < nextLook_) return;
  nextLook_ = now + std::chrono::seconds(1);
  if (!prefs_.HasKey(kScheduleKey)) return;
  auto list = Scheduled();
  std::vector<LocalNotification> waiting, toDesktop;
  std::vector<int> shown = Displayed();
  bool changed = false;
  // While the desktop is still taking the last ones, due ones wait for the next look.
  const bool desktopBusy = !presenter_ && desktopBusy_.load();
  for (auto& n : list) {
    // An entry whose FireTime equals `now` is due; only a later one waits. Waiting entries keep
    // their order.
    if (n.FireTime > now || desktopBusy) {
      waiting.push_back(std::move(n));
      continue;
    }
    // Set even when the presenter then answers false: the entry is in neither list, and saving
    // `waiting` removes it for good.
    changed = true;
    if (presenter_) {
      if (presenter_(n))
        shown.push_back(n.Id);
      else
        core::Log::Info("notifications: no notification service for \"" + n.Title + "\"");
      continue;
    }
    shown.push_back(n.Id);  // counted as shown, as a system counts what it was handed
    toDesktop.push_back(std::move(n));
  }
  if (!toDesktop.empty()) {
#ifdef __EMSCRIPTEN__
    // The browser's notifications return at once and a page has no threads to spare.
    for (const auto& n : toDesktop) ShowDesktopNotification(n);
#else
    // The desktop service is a D-Bus call that may stall: never on the frame thread.
    if (desktop_.joinable()) desktop_.join();
    // Raised before the thread starts. Set afterwards, it could overwrite the false of a thread
    // that had already finished, and desktop notifications would wait forever. The join just above
    // is short, because this point is reached only when the last batch has already cleared the
    // flag; it is needed since assigning to a joinable std::thread ends the program.
    desktopBusy_.store(true);
    // The batch is moved into the thread, so nothing in it is shared with the frame thread; the
    // flag is the only member used here.
    desktop_ = std::thread([this, batch = std::move(toDesktop)] {
      for (const auto& n : batch) ShowDesktopNotification(n);
      desktopBusy_.store(false);
    });
#endif
  }
  if (!changed) return;
  // Stored after the handover: if the process stops in between, the notifications are still
  // scheduled and come up again next time instead of being lost. With nothing due, the return
  // above spares the file a write on every look.
  Save(waiting);
  Json ids = Json::array();
  for (int id : shown) ids.push_back(id);
  prefs_.SetString(kShownKey, DumpJson(ids));
}

}  // namespace platform
