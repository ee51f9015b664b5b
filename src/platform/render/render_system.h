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
  // ScreenBackdrop's count: while one is on, the screen is not cleared before the frame.
  void AddBackdrop(int change) { backdrops_ += change; }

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
  int backdrops_ = 0;
};

// On a scene's full-screen opaque backdrop, drawn before anything shows over it (the menu's
// background): every pixel is painted anyway, so while it is enabled the screen is not
// cleared first (a full-screen fill the frame would pay for nothing).
class ScreenBackdrop : public Component {
 public:
  void OnEnable() override {
    if (auto* rs = engine().GetSystem<RenderSystem>()) rs->AddBackdrop(1);
  }
  void OnDisable() override {
    if (auto* rs = engine().GetSystem<RenderSystem>()) rs->AddBackdrop(-1);
  }
};

}  // namespace platform
