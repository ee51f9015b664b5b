/*
 * Ties a renderer's place in the render system to its being enabled, and loads sprite textures on
 * demand.
 */
#include "platform/render/renderer.h"

#include "platform/backend.h"
#include "platform/render/render_system.h"

namespace platform {

void Renderer::OnEnable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->Add(this);
}

void Renderer::OnDisable() {
  if (auto* rs = engine().GetSystem<RenderSystem>()) rs->Remove(this);
}

TextureId Renderer::Resolve(RenderContext& ctx, Sprite& sprite) const {
  if (sprite.texture) return sprite.texture;
  if (sprite.path.empty() || !ctx.graphics) return 0;
  const bool absolute = !sprite.path.empty() && sprite.path[0] == '/';
  // Stored in the sprite, so later calls return early; a result of 0 means the next call tries
  // again.
  sprite.texture =
      ctx.graphics->LoadTexture(absolute ? sprite.path : AssetsPath() + "/" + sprite.path);
  return sprite.texture;
}

}  // namespace platform
