#pragma once
// Fits the level's picture to the part of the screen it must fill: by sizing the top-view
// camera (ResizeCam) or by scaling the picture (ResizePicture).
#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/render.h"

class CameraMovement;

class SizeLimitter : public platform::Component {
 public:
  enum class Mode : int { ResizeCam = 0, ResizePicture = 1 };

  glm::vec2 CanvasSize{1080, 1920};        // the screen canvas's rectangle
  glm::vec2 SizeLimitterRect{1000, 1000};  // the part the picture must fit
  CameraMovement* CamMovement = nullptr;
  platform::SpriteRenderer* SpritePictureRenderer = nullptr;
  platform::Transform* SpritePictureTransform = nullptr;
  Mode CurrentMode = Mode::ResizeCam;

  void SetSpriteRenderer(platform::SpriteRenderer* r) { SpritePictureRenderer = r; }
  void SetSpriteTransform(platform::Transform* t) { SpritePictureTransform = t; }
  void Start() override;
  void OnEnable() override;

  // The camera size that shows the whole picture (ResizeCam).
  float CameraSizeFor(glm::vec2 pictureSize, glm::vec3 pictureScale) const;

 private:
  glm::vec2 PictureSize() const;
};
