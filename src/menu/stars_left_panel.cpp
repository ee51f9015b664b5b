/*
 * Copies the static Text into the label on enable, so Text must be set before the panel is shown.
 */
#include "menu/stars_left_panel.h"

#include "platform/ui/text.h"

std::string StarsLeftPanel::Text;

void StarsLeftPanel::OnEnable() {
  if (StarsLeft) StarsLeft->text = Text;
}
