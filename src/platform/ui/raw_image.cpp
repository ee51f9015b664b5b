/*
 * Draws one textured quad over the object's rect, its corners going clockwise from the top left,
 * and skips it when the final colour is fully transparent.
 */
#include "platform/ui/raw_image.h"

namespace platform::ui {

void RawImage::Draw(DrawContext& ctx) {
  auto* rt = rectTransform();
  if (!rt || !ctx.graphics) return;
  const Color c = finalColor();
  if (c.a <= 0.0f) return;
  const Rect r = rt->rect();
  const glm::vec2 corners[4] = {ctx.ToScreen({r.x, r.y + r.height}), ctx.ToScreen(r.max()),
                                ctx.ToScreen({r.x + r.width, r.y}), ctx.ToScreen(r.min())};
  ctx.graphics->DrawQuad(texture, corners, uvRect, c, BlendMode::Alpha);
}

}  // namespace platform::ui
