#include "menu/curve_blink_control.h"

#include "menu/menu_line.h"

void CurveBlinkControl::Update() {
  offsetX += Speed * static_cast<float>(time().unscaledDeltaTime);
  if (offsetX > 1000) offsetX -= 1000;  // keeps float precision over a long session
  if (Curve) Curve->textureOffset = offsetX;
}
