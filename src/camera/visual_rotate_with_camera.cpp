#include "camera/visual_rotate_with_camera.h"

#include "camera/main_camera.h"
#include "platform/transform.h"

void VisualRotateWithCamera::Start() { cam_ = Camera ? Camera : FindMainCamera(engine()); }

void VisualRotateWithCamera::LateUpdate() {
  platform::Camera* cam = cam_.get();
  if (!cam) return;
  // Both turn about the view axis only, so equal rotations give equal up directions.
  transform().SetRotation(cam->transform().rotation());
}
