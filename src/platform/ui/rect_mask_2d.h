#pragma once
// Clips the object's children to its rect (axis-aligned on screen), for drawing and for hits.
#include "platform/engine.h"

namespace platform::ui {

class RectMask2D : public Component {};

}  // namespace platform::ui
