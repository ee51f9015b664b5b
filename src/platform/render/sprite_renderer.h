#pragma once
// A picture in the world: its sprite scaled by pixels per unit, coloured and tinted.
#include <array>

#include "platform/render/renderer.h"

namespace platform {

class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;
  // World size; zero means the sprite's own size (texture pixels / pixelsPerUnit).
  glm::vec2 size{0.0f};
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  // Per-corner colours (bottom-left, bottom-right, top-right, top-left) multiplied in;
  // the four-colour gradient effect writes them.
  std::array<Color, 4> cornerColors{Color{1, 1, 1, 1}, Color{1, 1, 1, 1}, Color{1, 1, 1, 1},
                                    Color{1, 1, 1, 1}};

  void Draw(RenderContext& ctx) override;
  // Local-space size the sprite covers (after `size`), needs the texture once drawn.
  glm::vec2 LocalSize() const { return resolvedSize_; }
  // Bounds in world space (axis aligned).
  void WorldBounds(glm::vec2& min, glm::vec2& max) const;

 private:
  glm::vec2 resolvedSize_{1.0f};
  // The quad's world edges last frame: a sprite that grows or turns in the world (a wave, a
  // pulsing glow) is drawn straight rather than kept as a stamp it would never meet again.
  glm::vec2 lastEdges_[2]{};
};

// Restricts sprites that ask for it to its picture's area. With SDL_Renderer the area is the
// mask's bounding rectangle (a clip), which is what the game's picture masks need.
class SpriteMask : public Renderer {
 public:
  Sprite sprite;
  glm::vec2 size{0.0f};
  void Draw(RenderContext&) override {}
  bool ScreenRect(const RenderContext& ctx, RectI& out) const;
  glm::vec2 resolvedSize{1.0f};
};

}  // namespace platform
