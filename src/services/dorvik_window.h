#pragma once
// The small window of the cross-promotion: plays "Open" and "Close" on its animator, or shows
// and hides its panel when it has none.
#include "platform/engine.h"

namespace platform {
class Animator;
}

namespace Dorvik {

class Window : public platform::Component {
 public:
  platform::Animator* WindowAnimator = nullptr;
  platform::GameObject* WindowPanel = nullptr;

  void Open() { Open(1.0f); }
  void Open(float animationSpeed);
  void Close() { Close(1.0f); }
  void Close(float animationSpeed);
};

}  // namespace Dorvik
