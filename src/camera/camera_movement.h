#pragma once
// Camera sizes and the switch to the top view at the win. The switch moves the camera to the
// picture, raises switchCam, lets the appear mode reveal the picture and then raises switchEnd.
#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/render.h"

class AppearMode;

class CameraMovement : public platform::Component {
 public:
  platform::Camera* Cam = nullptr;
  platform::Transform* CamTransform = nullptr;
  std::vector<platform::GameObject*> PlayersObjects;
  platform::GameObject* UI = nullptr;
  float SwitchSpeed = 1;
  float DelayBetweenSwitch = 0.5f;
  float DelayBetweenAppear = 1;
  float DelayBetweenWin = 0.5f;
  float Shift = 0;
  float MinCameraSize = 5;
  float MaxCameraSize = 5;
  core::Event switchEnd;
  core::Event switchCam;
  AppearMode* Appear = nullptr;

  void InitilizeCamera(platform::SpriteRenderer* picture, platform::GradientSpriteEffect* effect);
  void SetMaxCameraSize(float size) { MaxCameraSize = size; }
  void SetAppearMode(AppearMode* appear);
  void SwitchToTopView();
  void OnDisable() override;
  // Keeps the camera over the dot during the run.
  void LateUpdate() override;
  bool Follow = true;
  // The end of the picture reveal (the appear mode's switchEnd).
  void DelayAfterAppear();

 private:
  core::Sequence SwitchCamera(glm::vec3 from, glm::vec3 to, float sizeFrom, float sizeTo);
  platform::SpriteRenderer* Picture = nullptr;
  platform::GradientSpriteEffect* Effect = nullptr;
  core::ListenerId appearListener_ = 0;
};
