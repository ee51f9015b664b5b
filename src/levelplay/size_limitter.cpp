/*
 * Fits the picture to SizeLimitterRect in one of two ways: Start gives CamMovement a maximum
 * camera size, while OnEnable scales the picture's transform. CurrentMode lets just one of them
 * act, and both measure the picture through PictureSize.
 */
#include "levelplay/size_limitter.h"

#include <algorithm>

#include "camera/camera_movement.h"
#include "platform/transform.h"

glm::vec2 SizeLimitter::PictureSize() const {
  if (!SpritePictureRenderer) return glm::vec2(0.0f);
  const glm::vec2 s = SpritePictureRenderer->size;
  return s.x > 0 && s.y > 0 ? s : SpritePictureRenderer->LocalSize();
}

float SizeLimitter::CameraSizeFor(glm::vec2 p, glm::vec3 scale) const {
  if (SizeLimitterRect.x <= 0 || SizeLimitterRect.y <= 0 || CanvasSize.y <= 0) return 0;
  // Both sides must fit: a wide screen is limited by the height, a tall one by the width.
  const float byHeight = p.y * (CanvasSize.y / SizeLimitterRect.y) * (scale.y * 0.5f);
  const float aspect = CanvasSize.x / CanvasSize.y;
  const float byWidth = p.x * (CanvasSize.x / SizeLimitterRect.x) / aspect * (scale.x * 0.5f);
  return std::max(byHeight, byWidth);
}

void SizeLimitter::Start() {
  if (CurrentMode != Mode::ResizeCam || !SpritePictureTransform || !CamMovement) return;
  const float size = CameraSizeFor(PictureSize(), SpritePictureTransform->localScale());
  if (size > 0) CamMovement->SetMaxCameraSize(size);
}

void SizeLimitter::OnEnable() {
  if (CurrentMode != Mode::ResizePicture || !SpritePictureTransform) return;
  const glm::vec2 p = PictureSize();
  if (p.x <= 0 || p.y <= 0) return;
  // The longer side sets the scale: 500 x 800 in a 1000 x 1000 rectangle gives 1.25.
  const float s = p.x < p.y ? SizeLimitterRect.y / p.y : SizeLimitterRect.x / p.x;
  SpritePictureTransform->SetLocalScale(glm::vec3(s, s, 1));
}
