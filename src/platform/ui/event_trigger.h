#pragma once
// Pointer events of an object as callback lists, for code that listens instead of deriving
// from the handler classes (a switch's tap area, for instance).
#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/ui/event_handlers.h"

namespace platform::ui {

class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  core::CallbackList<const PointerEventData&> pointerDown;
  core::CallbackList<const PointerEventData&> pointerUp;
  core::CallbackList<const PointerEventData&> pointerClick;

  void OnPointerDown(PointerEventData& e) override { pointerDown.Raise(e); }
  void OnPointerUp(PointerEventData& e) override { pointerUp.Raise(e); }
  void OnPointerClick(PointerEventData& e) override { pointerClick.Raise(e); }
  void ClearAll() {
    pointerDown.Clear();
    pointerUp.Clear();
    pointerClick.Clear();
  }
};

}  // namespace platform::ui
