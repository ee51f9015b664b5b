#pragma once
// Text placed in the world (labels on the level), rendered crisp at the camera's scale.
#include <string>

#include "platform/render/renderer.h"
#include "platform/text.h"

namespace platform {

class TextMesh : public Renderer {
 public:
  std::string text;
  float characterSize = 0.5f;  // world units of one line's height
  Color color{1, 1, 1, 1};
  TextAlign alignment = TextAlign::Center;
  glm::vec2 anchor{0.5f, 0.5f};  // 0..1 of the text block placed at the transform

  void Draw(RenderContext& ctx) override;
};

}  // namespace platform
