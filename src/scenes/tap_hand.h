#pragma once
// The tapping hand of the hints: an index finger up, drawn from rounded pieces so it stays sharp
// at any size, with a ring that spreads from the fingertip.
#include <glm/glm.hpp>

#include "platform/engine.h"

namespace platform::ui {
class RectTransform;
}
class RoundedImage;

namespace scenes {

struct TapHand {
  platform::GameObject* root = nullptr;            // 260 x 320 canvas units, fingertip near its top
  platform::ui::RectTransform* fingers = nullptr;  // moved down to press
  RoundedImage* ripple = nullptr;                  // centred on the fingertip
  // The fingertip's place in the root's own space.
  static constexpr glm::vec2 kFingertip{-12, 150};
  // Poses the hand at `press` (0 up, 1 down) with the ring `spread` (0 none .. 1 gone).
  void Pose(float press, float spread) const;
};

TapHand MakeHandArt(platform::Engine& e, platform::Transform* parent, glm::vec2 pos,
                    glm::vec2 anchor = {0.5f, 0.5f});

}  // namespace scenes
