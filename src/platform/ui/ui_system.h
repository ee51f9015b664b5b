#pragma once
// Lays out, draws and hit-tests every active root Canvas, after the world (add it to the
// engine after the world's RenderSystem). Canvases go in sorting order, then creation order;
// inside one, objects in hierarchy order (later siblings on top).
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/ref.h"
#include "platform/ui/component_kinds.h"

namespace platform {
class TextRenderer;
}

namespace platform::ui {

class Canvas;
class Graphic;
class LayerCache;
class EventSystem;

struct RaycastHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  GameObject* gameObject() const;
  explicit operator bool() const { return graphic != nullptr; }
};

class UISystem : public EngineSystem {
 public:
  // Both may be null: then nothing is drawn, layout and hit tests still run.
  UISystem(Graphics* graphics, TextRenderer* text) : graphics_(graphics), text_(text) {}
  void Render(Engine& engine) override;

  Graphics* graphics() const { return graphics_; }
  TextRenderer* text() const { return text_; }
  // The output size of the graphics, else the size set here (default 1080x1920), pixels.
  glm::vec2 screenSize() const;
  void SetScreenSize(glm::vec2 pixels) { screen_ = pixels; }

  std::vector<Canvas*> RootCanvases(const Engine& engine) const;  // draw order
  // The first enabled, active EventSystem (what EventSystem::current answers).
  EventSystem* CurrentEventSystem(const Engine& engine) const;
  // Sizes canvases to the screen, runs fitters and layout groups, syncs Transforms.
  void Layout(Engine& engine);
  // Topmost raycast-target graphic under a screen point (pixels, y down).
  RaycastHit Raycast(const Engine& engine, glm::vec2 screen) const;
  int lastDrawnGraphics() const { return lastDrawn_; }

 private:
  Graphics* graphics_;
  TextRenderer* text_;
  glm::vec2 screen_{1080.0f, 1920.0f};
  int lastDrawn_ = 0;
  uint64_t frame_ = 0;
  std::vector<Ref<LayerCache>> layers_;  // drawn last frame
  // Every canvas and event system, searched again only when components were added (a long
  // level list makes a search of every component cost more than the frame).
  mutable std::vector<Ref<Canvas>> canvases_;
  mutable std::vector<Ref<EventSystem>> eventSystems_;
  mutable uint64_t searchedAt_ = ~uint64_t(0);
  mutable ComponentKinds kinds_;
  void Search(const Engine& engine) const;
};

}  // namespace platform::ui
