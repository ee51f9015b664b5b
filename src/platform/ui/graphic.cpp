/*
 * Gives graphics their common ground: a rect to live in, one colour mixed from three tints, and
 * helpers that turn own-space triangles into screen vertices and sprites into texture ids.
 */
#include "platform/ui/graphic.h"

#include "platform/backend.h"

namespace platform::ui {

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::finalColor() const {
  return color * stateTint * material.GetColor("_TintColor", Color::White());
}

glm::vec2 Graphic::PreferredSize(TextRenderer*) const {
  auto* rt = rectTransform();
  return rt ? rt->rect().size() : glm::vec2(0.0f);
}

bool Graphic::ScreenTriangles(DrawContext& ctx, const std::vector<UIVertex>& tris, Color c,
                              std::vector<Vertex>& out) {
  // On false `out` keeps its earlier vertices, so the caller must check the result before drawing
  // them.
  if (!ctx.graphics || tris.size() < 3 || c.a <= 0.0f) return false;
  out.resize(tris.size());
  for (std::size_t i = 0; i < tris.size(); ++i)
    out[i] = Vertex{ctx.ToScreen(tris[i].pos), c, tris[i].uv};
  return true;
}

TextureId Graphic::Resolve(DrawContext& ctx, Sprite& sprite) {
  if (sprite.texture) return sprite.texture;
  if (sprite.path.empty() || !ctx.graphics) return 0;
  const bool absolute = sprite.path[0] == '/';
  // The id is kept in the caller's sprite, so later calls return early; 0 counts as not loaded and
  // is tried again.
  sprite.texture =
      ctx.graphics->LoadTexture(absolute ? sprite.path : AssetsPath() + "/" + sprite.path);
  return sprite.texture;
}

}  // namespace platform::ui
