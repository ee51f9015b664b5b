/*
 * Gates onClick on press_, which the pointer handlers, OnDisable and the per-frame LateUpdate
 * move, so only a press kept inside an interactable button fires.
 */
#include "platform/ui/button.h"

namespace platform::ui {

void Button::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  press_ = IsInteractable() ? Press::Pressed : Press::Idle;
}

void Button::OnPointerExit(PointerEventData& e) {
  Selectable::OnPointerExit(e);
  if (press_ == Press::Pressed) press_ = Press::Cancelled;
}

void Button::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  // Pressed stays until the click that follows an up on this button; anything else idles.
  if (press_ != Press::Pressed || !e.eligibleForClick) press_ = Press::Idle;
}

void Button::OnPointerClick(PointerEventData&) {
  const bool fire = press_ == Press::Pressed && IsInteractable();
  // Cleared before Raise, so a listener already sees Idle.
  press_ = Press::Idle;
  if (fire) onClick.Raise();
}

void Button::OnDisable() {
  Selectable::OnDisable();
  press_ = Press::Idle;
}

void Button::LateUpdate() {
  Selectable::LateUpdate();
  // A cancelled hold stays Cancelled until down_ clears, even if the button becomes interactable
  // again.
  if (!down_ || !IsInteractable()) press_ = down_ ? Press::Cancelled : Press::Idle;
}

}  // namespace platform::ui
