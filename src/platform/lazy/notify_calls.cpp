// libnotify's entry points (GLib, GObject, GIO and gdk-pixbuf behind them), loaded when the
// first desktop notification is shown. The GLib calls come through the same library.
#include <libnotify/notify.h>

#include "platform/lazy/lazy_call.h"
#include "platform/lazy/runtime_libraries.h"

#define NOTIFY_CALL(ret, name, params, args) \
  LUMIVO_LAZY_CALL(::platform::RuntimeLibraries::Notify(), ret, name, params, args)

extern "C" {

NOTIFY_CALL(gboolean, notify_init, (const char* app_name), (app_name))
NOTIFY_CALL(gboolean, notify_is_initted, (void), ())
NOTIFY_CALL(NotifyNotification*, notify_notification_new,
            (const char* summary, const char* body, const char* icon), (summary, body, icon))
NOTIFY_CALL(gboolean, notify_notification_show, (NotifyNotification * notification, GError** error),
            (notification, error))
NOTIFY_CALL(void, g_error_free, (GError * error), (error))
NOTIFY_CALL(void, g_object_unref, (gpointer object), (object))
NOTIFY_CALL(GTypeInstance*, g_type_check_instance_cast,
            (GTypeInstance * instance, GType iface_type), (instance, iface_type))

}  // extern "C"
