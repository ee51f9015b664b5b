/*
 * Ties the dropdown's look to this object's lifetime: Start calls ListDown and OnDestroy calls
 * ListUp.
 */
#include "uihelpers/dropdown_enbale_state.h"

#include "core/log.h"
#include "uihelpers/dropdown_visual.h"

void DropdownEnbaleState::Start() {
  core::Log::Info(gameObject()->name());
  DropdownVisual::ListDown();
}

void DropdownEnbaleState::OnDestroy() {
  core::Log::Info(gameObject()->name());
  DropdownVisual::ListUp();
}
