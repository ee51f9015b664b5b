#pragma once
// Base of everything a canvas draws and the input dispatcher can hit.
#include <vector>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/graphics.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

namespace platform {
class TextRenderer;
}

namespace platform::ui {

class Canvas;

// Where a graphic draws: its own space (canvas units, y up) mapped to screen pixels (y down).
struct DrawContext {
  Graphics* graphics = nullptr;
  TextRenderer* text = nullptr;
  Canvas* canvas = nullptr;
  glm::mat3 localToScreen{1.0f};
  glm::vec2 ToScreen(glm::vec2 local) const {
    return glm::vec2(localToScreen * glm::vec3(local, 1.0f));
  }
  // Screen pixels per local unit along x and y.
  glm::vec2 PixelsPerUnit() const {
    return {glm::length(glm::vec2(localToScreen[0])), glm::length(glm::vec2(localToScreen[1]))};
  }
};

// A vertex of UI geometry in the graphic's own space; uv (0, 0) is the texture's top left.
struct UIVertex {
  glm::vec2 pos{0.0f};
  glm::vec2 uv{0.0f};
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // false: the input dispatcher looks through it
  // "_TintColor" multiplies the colour, as it does for world renderers.
  Material material;
  // Set by a Selectable's colour transition.
  Color stateTint = Color::White();

  void Awake() override;
  RectTransform* rectTransform() const;
  Color finalColor() const;

  virtual void Draw(DrawContext&) {}
  // Extra hit test inside the rect, in own space (canvas units).
  virtual bool HitTest(glm::vec2) const { return true; }
  // Size the content would like, canvas units (text measures itself; others keep their rect).
  virtual glm::vec2 PreferredSize(TextRenderer*) const;

 protected:
  // Triangles in own space as screen vertices tinted with `c`, into `out` (kept from frame to
  // frame by the caller). False when there is nothing to draw (no graphics, too few, clear).
  static bool ScreenTriangles(DrawContext& ctx, const std::vector<UIVertex>& tris, Color c,
                              std::vector<Vertex>& out);
  // The sprite's texture: a direct id, or a file under the assets folder loaded once.
  static TextureId Resolve(DrawContext& ctx, Sprite& sprite);
};

}  // namespace platform::ui
