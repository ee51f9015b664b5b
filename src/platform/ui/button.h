#pragma once
// A pressable widget: onClick fires when a press that began on it is released on it.
#include "core/callback_list.h"
#include "platform/ui/selectable.h"

namespace platform::ui {

// The press state machine, separate from the colour tint:
//   frame  pointer                 press state     emits
//   1      down inside             Idle -> Pressed
//   2..n   held, still inside      Pressed
//   n+1    up inside               Pressed -> Idle onClick
// Dragging out cancels for good, even if the pointer comes back:
//   k      moves out (exit)        Pressed -> Cancelled
//   k+1    back inside, then up    Cancelled -> Idle  (nothing)
// A drag taken by an enclosing scroll view releases the press without a click, as does
// an up outside. A button made non-interactable while pressed cancels.
class Button : public Selectable, public IPointerClickHandler {
 public:
  enum class Press { Idle, Pressed, Cancelled };
  core::Event onClick;

  Press press() const { return press_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Press press_ = Press::Idle;
};

}  // namespace platform::ui
