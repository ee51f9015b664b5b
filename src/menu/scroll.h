#pragma once
// A drag on the level list blocks level taps until it ends and stops the list's automatic
// scrolling, so a finger on the list always wins.
#include "platform/engine.h"
#include "platform/ui/event_handlers.h"

class Scroll : public platform::Component,
               public platform::ui::IBeginDragHandler,
               public platform::ui::IEndDragHandler {
 public:
  void OnBeginDrag(platform::ui::PointerEventData& e) override;
  void OnEndDrag(platform::ui::PointerEventData& e) override;
  void OnDisable() override;

 private:
  bool dragging_ = false;
};
