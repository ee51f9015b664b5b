/*
 * Draws a text block as one turned quad, rendered at the pixel height it will have on the target.
 */
#include "platform/render/text_mesh.h"

#include <cmath>

#include "platform/render/camera.h"

namespace platform {

void TextMesh::Draw(RenderContext& ctx) {
  if (text.empty() || !ctx.text || !ctx.graphics) return;
  const float scale = std::abs(transform().lossyScale().y);
  // A size of 0.5 at scale 1 and 72 pixels per unit gives 36 pixels.
  const int px = std::max(1, int(std::lround(characterSize * scale * ctx.pixelsPerUnit)));
  const RenderedText r = ctx.text->Render(text, px, Color{1, 1, 1, 1}, 0, alignment);
  if (!r.texture) return;
  const glm::vec2 size(r.size);
  const glm::vec2 center = ctx.ToPixel(transform().position());
  // Pixel y runs downwards, hence the minus; text and camera both turned 30 degrees give level
  // text.
  const float angle = -glm::radians(transform().eulerZ()) +
                      (ctx.camera ? glm::radians(ctx.camera->transform().eulerZ()) : 0.0f);
  // Anchor y counts upwards: (0, 0) puts the block's bottom left on the transform.
  const glm::vec2 lo = -glm::vec2(anchor.x, 1.0f - anchor.y) * size;
  const glm::vec2 local[4] = {lo, lo + glm::vec2(size.x, 0), lo + size, lo + glm::vec2(0, size.y)};
  const float c = std::cos(angle), s = std::sin(angle);
  glm::vec2 corners[4];
  for (int i = 0; i < 4; ++i)
    corners[i] =
        center + glm::vec2(local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c);
  ctx.graphics->DrawQuad(r.texture, corners, UvRect{}, color * Tint(), material.blend);
}

}  // namespace platform
