/*
 * Keeps one persistent toast object and turns a text request into a panel copied from a template,
 * whose ToastReplacer receives the text and later removes the panel.
 */
#include "services/toast.h"

#include "platform/game_object.h"
#include "services/toast_replacer.h"

platform::Ref<Toast> Toast::instance;

void Toast::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  if (!gameObject()->transform().parent()) engine().DontDestroyOnLoad(gameObject());
}

void Toast::CallToast(const std::string& Text) {
  Toast* t = instance.get();
  // A request made while Buffer still holds a panel is dropped, not queued.
  if (!t || t->Buffer || !t->ToastReplace) return;
  platform::GameObject* panel = t->engine().Instantiate(t->ToastReplace, t->Parent);
  t->Buffer = panel;
  if (auto* r = panel->GetComponentInChildren<ToastReplacer>(true)) r->SetText(Text);
}
