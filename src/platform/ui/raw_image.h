#pragma once
// Any texture on the UI, such as a camera's render target.
#include "platform/ui/graphic.h"

namespace platform::ui {

class RawImage : public Graphic {
 public:
  TextureId texture = 0;  // 0 draws a plain coloured rect
  UvRect uvRect{};        // part of the texture shown; u0/v0 at the top left

  void Draw(DrawContext& ctx) override;
};

}  // namespace platform::ui
