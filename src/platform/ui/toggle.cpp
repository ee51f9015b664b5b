/*
 * Flips a flag on a click and enables the check graphic to match, raising the callback after the
 * graphic is updated and only when the flag changed.
 */
#include "platform/ui/toggle.h"

namespace platform::ui {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Toggle::Show() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Show();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace platform::ui
