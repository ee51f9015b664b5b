/*
 * Answers start-up windows by injecting pointer events at the middle of a control instead of
 * calling its handler. Both public functions look up their target, fail if it isn't shown, and
 * leave the press to PressAt, which steps the app twice.
 */
#include "app/shot_actions.h"

#include "platform/backend.h"
#include "platform/ui.h"
#include "services/privacy_policy.h"

namespace lumivo {

namespace {

void PressAt(App& app, const platform::GameObject& target) {
  auto* rt = target.GetComponent<platform::ui::RectTransform>();
  if (!rt) return;
  // Laid out first, so that the rectangle read next matches the current state of the canvas.
  if (auto* ui = app.engine().GetSystem<platform::ui::UISystem>()) ui->Layout(app.engine());
  const platform::ui::Rect r = rt->ScreenRect();
  const glm::vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  app.backend().InjectEvent({platform::InputEvent::Type::PointerDown, 0, at, 0});
  // Press and release each get a frame of their own.
  app.Step();
  app.backend().InjectEvent({platform::InputEvent::Type::PointerUp, 0, at, 0});
  app.Step();
}

}  // namespace

core::Result<void> TapShownButton(App& app, const std::string& name) {
  for (platform::ui::Button* b : app.engine().FindObjectsOfType<platform::ui::Button>()) {
    // Names may repeat: hidden buttons are passed over and the first shown match is pressed.
    if (b->gameObject()->name() != name || !b->gameObject()->activeInHierarchy()) continue;
    PressAt(app, *b->gameObject());
    return {};
  }
  return core::Fail("--tap-button " + name + ": no such button shown");
}

core::Result<void> AgreeToPolicy(App& app) {
  PrivacyPolicy* policy = PrivacyPolicy::instance.get();
  platform::ui::Toggle* tick = policy ? policy->AgreeTggl : nullptr;
  platform::ui::Button* agree = policy ? policy->AgreeButton : nullptr;
  if (!tick || !agree || !agree->gameObject()->activeInHierarchy())
    return core::Fail("--agree: no privacy window open");
  // Pressing a box that is already ticked would clear it.
  if (!tick->isOn()) PressAt(app, *tick->gameObject());
  PressAt(app, *agree->gameObject());
  return {};
}

}  // namespace lumivo
