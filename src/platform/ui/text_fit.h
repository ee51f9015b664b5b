#pragma once
// Shrink to fit: the largest pixel size, down to a minimum, at which a label fits its box,
// wrapped at proper break opportunities and never cutting a word.
#include <string>

namespace platform {
class TextRenderer;
}

namespace platform::ui {

struct TextFitRequest {
  int pixelSize = 0;  // the authored size
  int minPixelSize = 0;
  int width = 0;  // box, pixels; <= 0 leaves that side free
  int height = 0;
  bool wrap = true;
};

// The size to draw at: the authored one when it fits, else the largest smaller one that does,
// else the minimum (the text then wraps, or runs past the box, at that size).
int FitTextPixels(TextRenderer& renderer, const std::string& text, const TextFitRequest& request);

// The widest piece of `text` that may not be broken (a word, a Thai word, one ideograph),
// in pixels at `pixelSize`.
int WidestUnbreakable(TextRenderer& renderer, const std::string& text, int pixelSize);

}  // namespace platform::ui
