/*
 * Copies the colour once, in Start, so a background that changes later is not followed; without a
 * camera nothing is repainted.
 */
#include "camera/get_camera_color.h"

#include "camera/main_camera.h"
#include "platform/render.h"
#include "platform/ui/image.h"

void GetCameraColor::Start() {
  platform::Camera* cam = Camera ? Camera : FindMainCamera(engine());
  if (!cam) return;
  if (auto* image = GetComponent<platform::ui::Image>()) image->color = cam->backgroundColor;
  if (auto* sprite = GetComponent<platform::SpriteRenderer>()) sprite->color = cam->backgroundColor;
}
