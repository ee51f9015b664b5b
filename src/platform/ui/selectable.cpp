/*
 * Turns pointer events and the interactable flag into a tint on the target graphic. The handlers
 * only record whether the pointer is down and inside; currentState derives the state from those
 * two flags, and ApplyState writes the matching colour. ApplyState also runs in each late update,
 * so fields set directly from code show without a call.
 */
#include "platform/ui/selectable.h"

namespace platform::ui {

void Selectable::Awake() {
  EnsureRectTransform(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(); }

void Selectable::OnDisable() {
  down_ = inside_ = false;
  if (Graphic* g = targetGraphic.get()) g->stateTint = colors.normalColor;
}

void Selectable::LateUpdate() { ApplyState(); }

void Selectable::SetInteractable(bool on) {
  interactable = on;
  // Forgets a held press, so switching back on under the same press does not show Pressed.
  if (!on) down_ = false;
  ApplyState();
}

Selectable::State Selectable::currentState() const {
  // The order is the priority. A press that slides off the widget falls to Normal, but down_ stays
  // set, so sliding back in shows Pressed again.
  if (!IsInteractable()) return State::Disabled;
  if (down_ && inside_) return State::Pressed;
  if (inside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  switch (currentState()) {
    case State::Normal:
      g->stateTint = colors.normalColor;
      break;
    case State::Highlighted:
      g->stateTint = colors.highlightedColor;
      break;
    case State::Pressed:
      g->stateTint = colors.pressedColor;
      break;
    case State::Disabled:
      g->stateTint = colors.disabledColor;
      break;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  down_ = true;
  inside_ = true;
  ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
  down_ = false;
  ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  inside_ = false;
  ApplyState();
}

}  // namespace platform::ui
