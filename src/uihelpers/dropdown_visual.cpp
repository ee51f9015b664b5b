/*
 * Static calls reach the dropdown through instance, which Awake points at the latest component to
 * wake. With no instance they do nothing, and a missing arrow or picture is skipped.
 */
#include "uihelpers/dropdown_visual.h"

#include "core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

platform::Ref<DropdownVisual> DropdownVisual::instance;

void DropdownVisual::Awake() { instance = this; }

void DropdownVisual::ListDown() {
  DropdownVisual* v = instance.get();
  if (!v) return;
  core::Log::Info("List Down");
  if (v->Arrow) v->Arrow->transform().SetLocalEulerZ(180.0f);
  if (v->ButtonSprite) v->ButtonSprite->SetEnabled(false);
}

// Undoes both changes of ListDown, so the two must be kept in step.
void DropdownVisual::ListUp() {
  DropdownVisual* v = instance.get();
  if (!v) return;
  core::Log::Info("List Up");
  if (v->Arrow) v->Arrow->transform().SetLocalEulerZ(0.0f);
  if (v->ButtonSprite) v->ButtonSprite->SetEnabled(true);
}
