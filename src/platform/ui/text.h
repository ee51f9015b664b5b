#pragma once
// A UI label: rendered at its on-screen pixel size so it stays crisp at any canvas scale.
#include <array>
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
  // Shrink to fit the rect (down to minFontSize, 0: 60% of fontSize), wrapping at proper
  // breaks; what still does not fit at the minimum runs past the rect.
  bool bestFit = true;
  float minFontSize = 0.0f;
  // Drawn no larger than this many pixels (0: no cap); the buttons of one bar share their
  // smallest fit through it (TextSizeGroup).
  int pixelCap = 0;

  void Draw(DrawContext& ctx) override;
  // Unwrapped size (wrapped at the rect's width when `wrap`), canvas units. Without a text
  // renderer a rough estimate, so layout still works in logic-only runs.
  glm::vec2 PreferredSize(TextRenderer* text) const override;
  // The pixel size the last draw used (0 before the first).
  int drawnPixelSize() const { return drawnPx_; }
  // The size the last draw fitted the text at before any cap (0 before the first).
  int fittedPixelSize() const { return fittedPx_; }

 private:
  struct Fit {
    std::string text;
    int px = 0, width = 0, height = 0, minPx = 0;
    bool wrap = true;
    int result = 0;
  };
  int FittedPixels(TextRenderer& renderer, int px, int width, int height);
  // The last few fits: a label that breathes or pops comes back to the same sizes over and
  // over, and measuring for a fit costs more than drawing it.
  std::array<Fit, 8> fits_{};
  std::size_t nextFit_ = 0;
  int drawnPx_ = 0;
  int fittedPx_ = 0;
};

}  // namespace platform::ui
