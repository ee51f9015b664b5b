#include "menu/scroll.h"

#include "menu/main_chapters_control.h"
#include "menu/menu_sheduler.h"

void Scroll::OnBeginDrag(platform::ui::PointerEventData&) {
  dragging_ = true;
  MenuSheduler::ButtonsActive = false;
  if (MainChaptersControl* list = MainChaptersControl::instance.get()) list->SkipMovement();
}

void Scroll::OnEndDrag(platform::ui::PointerEventData&) {
  dragging_ = false;
  MenuSheduler::ButtonsActive = true;
}

// A list switched off mid-drag gets no drag end: let taps through again.
void Scroll::OnDisable() {
  if (dragging_) MenuSheduler::ButtonsActive = true;
  dragging_ = false;
}
