#pragma once
// One text size for the labels of a bar: each frame every label under this object is capped
// at the smallest size any of them fitted at in the last draw, so a long word in one button
// does not leave its neighbours in a larger type.
#include "platform/engine.h"

namespace platform::ui {

class TextSizeGroup : public Behaviour {
 public:
  void LateUpdate() override;
};

}  // namespace platform::ui
