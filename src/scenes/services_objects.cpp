/*
 * Sets up the objects behind reminders, toasts and promotions, skipping those that exist already,
 * so a repeated call adds no second copy. Toasts get a canvas of their own and a template instead
 * of a finished panel: its build function makes one pill under the parent it is handed and returns
 * it. The promotion loader depends on the project's configuration as well.
 */
#include "scenes/services_objects.h"

#include "levels/project_config.h"
#include "platform/ui.h"
#include "scenes/ui_kit.h"
#include "services/kestro_ads.h"
#include "services/notifications_sender.h"
#include "services/toast.h"
#include "services/toast_replacer.h"
#include "ui/rounded_image.h"

namespace scenes {

namespace {

using namespace platform::ui;

// A dark pill low on the screen; the replacer inside fades it out.
platform::Template ToastPanel() {
  platform::Template t;
  t.name = "ToastPanel";
  t.build = [](platform::Engine& e, platform::Transform* parent) {
    // The radius of 75 is half the height of 150, which rounds both ends into half circles.
    auto* panel = ui_kit::Shape(e, "ToastPanel", parent, {0, 300}, {860, 150},
                                platform::Color{0.08f, 0.08f, 0.12f, 0.92f}, 75, {0.5f, 0});
    panel->raycastTarget = false;
    auto* inner = ui_kit::Place(e, "Replacer", &panel->transform(), {0, 0}, {800, 130});
    auto* text = ui_kit::Label(e, &inner->transform(), "", "", 44, ui_kit::colors::Text);
    auto* replacer = inner->gameObject()->AddComponent<ToastReplacer>();
    replacer->Background = panel;
    replacer->Text = text;
    replacer->Delay = 1.5f;
    replacer->Speed = 0.05f;
    return panel->gameObject();
  };
  return t;
}

}  // namespace

void CreateServiceObjects(platform::Engine& e) {
  if (!NotificationsSender::instance)
    e.CreateObject("NotificationsSender")->AddComponent<NotificationsSender>();
  if (!Toast::instance) {
    Canvas* canvas = ui_kit::MakeCanvas(e, "Toast", 50);
    auto* toast = canvas->gameObject()->AddComponent<Toast>();
    toast->ToastReplace = ToastPanel();
    toast->Parent = &canvas->transform();
  }
  const AndroidProjectConfig& config = AndroidProjectConfig::Get();
  // All three must hold: no loader among the services yet, the Android switch on and a host to
  // ask.
  if (!e.services().Get<KestroAds>() && config.Android.EnableKestro &&
      !config.Services.PromotionHost.empty()) {
    auto* kestro = e.CreateObject("KestroAds")->AddComponent<KestroAds>();
    kestro->KestroId = config.Android.KestroId;
    kestro->Host = config.Services.PromotionHost;
  }
}

}  // namespace scenes
