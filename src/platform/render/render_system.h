#pragma once
// Draws every camera's view each frame: render-to-texture cameras first, then the screen
// cameras by depth; within a camera, renderers by sorting layer, order and creation.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"

namespace platform {

class Camera;
class Renderer;
class TextRenderer;

class RenderSystem : public EngineSystem {
 public:
  // Both may be null: then nothing is drawn (logic-only tests).
  RenderSystem(Graphics* graphics, TextRenderer* text) : graphics_(graphics), text_(text) {}
  void Render(Engine& engine) override;

  Graphics* graphics() const { return graphics_; }
  TextRenderer* text() const { return text_; }
  Color clearColor{0, 0, 0, 1};  // behind everything when no camera clears

  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  std::size_t rendererCount() const;
  int lastDrawnRenderers() const { return lastDrawn_; }
  // The renderer lost what its targets held: every render-to-texture camera draws again.
  void RedrawTargets();

 private:
  void DrawCamera(Camera& cam, glm::vec2 viewport);
  Graphics* graphics_;
  TextRenderer* text_;
  std::vector<Renderer*> renderers_;  // registration order; null where one left
  bool holes_ = false;
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> sorted_;
  uint64_t membership_ = 0;  // bumped when a renderer joins or leaves
  uint64_t sortedMembership_ = ~uint64_t(0);
  int masks_ = 0;  // sprite masks among the renderers
  int lastDrawn_ = 0;
};

}  // namespace platform
