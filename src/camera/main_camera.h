#pragma once
// The camera that draws the level on screen: the one tagged "MainCamera", else the first screen
// camera (render-to-texture cameras such as the mini-map's are never it).
#include "platform/engine.h"
#include "platform/render/camera.h"

inline platform::Camera* FindMainCamera(const platform::Engine& engine) {
  if (platform::GameObject* go = engine.FindWithTag("MainCamera"))
    if (auto* cam = go->GetComponent<platform::Camera>()) return cam;
  for (platform::Camera* cam : engine.FindObjectsOfType<platform::Camera>())
    if (cam->targetTexture == 0 && cam->targetSize == glm::ivec2(0)) return cam;
  return nullptr;
}
