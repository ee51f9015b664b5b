#pragma once
// The spotlight of a tutorial prompt: the screen dims around one clear, outlined box that holds
// the dot and the checkpoint the prompt asks about, with the prompt's text beside it. Laid out
// every frame after the camera has moved, in screen pixels (y down).
#include <array>

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace platform {
class Camera;
namespace ui {
class RectTransform;
}
}  // namespace platform

class TutorSpotlight : public platform::Component {
 public:
  struct Box {
    glm::vec2 min{0}, max{0};
    bool Contains(const Box& o) const {
      return o.min.x >= min.x && o.min.y >= min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
  };

  platform::Camera* Camera = nullptr;
  // The dim bands above, below, left and right of the box, and its outline; all children of a
  // full-screen rect, so their anchors are shares of the screen.
  std::array<platform::ui::RectTransform*, 4> Bands{};
  platform::ui::RectTransform* Edge = nullptr;
  float DotRadius = 0.1f;                        // world units the dot's look reaches
  float CheckpointRadius = 0.4f;                 // world units of the checkpoint's outer zone
  platform::ui::RectTransform* Frame = nullptr;  // the full-screen parent of all of it
  glm::vec2 LabelSize{600, 150};                 // canvas units of the prompt's text box
  // Screen bands the HUD keeps (score, mini-map above, boost below): the text stays out of them.
  float HudTop = 0.17f, HudBottom = 0.14f;

  // A prompt shows with `label`: the box follows from the next layout, which is reported once.
  void Aim(platform::ui::RectTransform* label, int prompt);
  void LateUpdate() override;

  // The last layout.
  Box spotlight, dot, checkpoint, label;

 private:
  void Layout(glm::vec2 screen);
  platform::ui::RectTransform* label_ = nullptr;
  int prompt_ = 0;
  bool reported_ = true;
};
