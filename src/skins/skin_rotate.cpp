/*
 * Advances Angle by Speed times the unscaled frame time, wrapping at 360 degrees.
 */
#include "skins/skin_rotate.h"

#include <cmath>

#include "platform/transform.h"

void SkinRotate::Update() {
  Angle = std::fmod(Angle + Speed * static_cast<float>(engine().time().unscaledDeltaTime), 360.0f);
  transform().SetLocalEulerZ(Angle);
}
