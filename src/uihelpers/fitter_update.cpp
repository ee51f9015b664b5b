/*
 * Finds the fitter once in Start, then reruns its vertical layout on each Update.
 */
#include "uihelpers/fitter_update.h"

#include "platform/ui/content_size_fitter.h"

void FitterUpdate::Start() { fitter_ = GetComponent<platform::ui::ContentSizeFitter>(); }

void FitterUpdate::Update() {
  if (fitter_) fitter_->SetLayoutVertical();
}
