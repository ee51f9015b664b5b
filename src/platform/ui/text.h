#pragma once
// A UI label: rendered at its on-screen pixel size so it stays crisp at any canvas scale.
#include <string>

#include "platform/ui/graphic.h"

namespace platform::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;        // UTF-8
  float fontSize = 40.0f;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rect's width; '\n' always breaks

  void Draw(DrawContext& ctx) override;
  // Unwrapped size (wrapped at the rect's width when `wrap`), canvas units. Without a text
  // renderer a rough estimate, so layout still works in logic-only runs.
  glm::vec2 PreferredSize(TextRenderer* text) const override;
};

}  // namespace platform::ui
