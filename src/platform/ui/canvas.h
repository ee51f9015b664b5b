#pragma once
// Root of a UI tree drawn over the world. Canvas space: origin at the canvas centre, y up, in
// canvas units; one canvas unit is scaleFactor() screen pixels.
#include <glm/glm.hpp>

#include "platform/engine.h"

namespace platform {
class Camera;
}

namespace platform::ui {

class Canvas : public Component {
 public:
  enum class RenderMode {
    ScreenSpaceOverlay,  // the Transform maps canvas units to screen pixels, y up
    ScreenSpaceCamera,   // the Transform puts the canvas in the camera's view, in world units
  };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;      // for ScreenSpaceCamera
  float planeDistance = 10.0f;  // world units in front of the camera
  int sortingOrder = 0;         // higher draws later and takes input first

  void Awake() override;

  // Screen size in pixels as the UI system last saw it.
  glm::vec2 screenSize() const { return screen_; }
  void SetScreenSize(glm::vec2 pixels);
  // Screen pixels per canvas unit (from a CanvasScaler on the object, else 1).
  float scaleFactor() const;
  glm::vec2 size() const { return screen_ / scaleFactor(); }  // canvas units
  glm::vec2 CanvasToScreen(glm::vec2 c) const;
  glm::vec2 ScreenToCanvas(glm::vec2 px) const;
  bool isRootCanvas() const;

  // Sizes the canvas rect to the screen and places the Transform for the render mode.
  void UpdateLayout();

 private:
  glm::vec2 screen_{1080.0f, 1920.0f};
};

// Scales a canvas with the screen so the layout authored at the reference resolution fits.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};  // pixels
  float matchWidthOrHeight = 0.0f;  // 0 = follow the width, 1 = the height, log-blended between
  float scaleFactor = 1.0f;         // for ConstantPixelSize

  float ComputeScale(glm::vec2 screen) const;
};

}  // namespace platform::ui
