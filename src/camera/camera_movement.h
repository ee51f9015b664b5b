#pragma once
// The camera of the run and of the finish: the run view close to the dot, the pull-back to the
// top view at the win with the mini-map flying onto the picture, a short pulse, and the reveal
// of the picture in as many stages as the run earned stars. Raises switchCam on arriving at the
// top view and switchEnd once the reveal is complete.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/animation_curve.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/render.h"

class AppearMode;
namespace platform::ui {
class RectTransform;
class RawImage;
}  // namespace platform::ui

class CameraMovement : public platform::Component {
 public:
  std::vector<platform::GameObject*> PlayersObjects;  // hidden when the reveal starts
  platform::ui::RectTransform* MainCanvas = nullptr;  // the mini-map display grows to it
  platform::Camera* MiniMap = nullptr;                // may be empty
  platform::Camera* Cam = nullptr;
  platform::Transform* CamTransform = nullptr;
  platform::Camera* ScreenCam = nullptr;  // copies the final view (screenshots)
  platform::GameObject* Effects = nullptr;
  platform::GameObject* WinParticle = nullptr;
  platform::GameObject* Particle = nullptr;
  platform::GameObject* UI = nullptr;
  platform::GameObject* GameTriangles = nullptr;
  platform::GameObject* FinishTriangles = nullptr;
  platform::ui::RectTransform* MiniMapDisplay = nullptr;
  platform::ui::RawImage* MiniMapRaw = nullptr;
  platform::TrailRenderer* WayTrail = nullptr;
  platform::LineRenderer* MiniMapLine = nullptr;
  platform::AnimationCurve MiniMapMovementCurve = platform::AnimationCurve::Constant(0, 1, 1);
  platform::AnimationCurve CameraMovementCurve = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float SwitchSpeed = 1;
  float DelayBetweenSwitch = 0.5f;
  float DelayBetweenAppear = 1;
  float DelayBetweenWin = 0.5f;
  bool Rotation = false;
  float SpeedCam = 0.01f;
  float CamAngle = 15;
  float CamDelay = 2;
  float ParticleScale = 0.12f;
  float Shift = 0;  // 0..1: vertical offset of the top view, as a share of its size
  bool MiniMapShift = true;
  float MinCameraSize = 5;
  float MaxCameraSize = 5;
  glm::vec3 ParticleSize{1.0f};
  core::Event switchEnd;
  core::Event switchCam;
  AppearMode* Appear = nullptr;
  core::SequenceId RotateC = 0;
  // The run view stays over the dot until the switch.
  bool Follow = true;
  // The run view leads the dot along its way by this share of the camera size, so more of the
  // way ahead shows; eased towards each new heading at `LeadEase` per second.
  float LeadAhead = 0;
  float LeadEase = 3;
  float LeadEaseSpeed = 0;  // above this dot speed (units per second) the ease quickens with it
  // With shares of the screen height taken by the HUD at the top and bottom, the run view frames
  // the dot and the checkpoint ahead together in the clear part below it (the dot kept at
  // least `LeadMargin` of the camera size from the edges). 0 keeps the plain lead.
  float HudTop = 0;
  float HudBottom = 0;  // the same at the bottom (the boost button)
  float LeadMargin = 0.15f;
  float CheckpointRoom = 0;  // world units a checkpoint's outer zone reaches from its centre
  // Share of the screen height kept free below the revealed picture for the win window; the
  // camera makes that room as the picture is revealed. 0 keeps the top view as it is.
  float WindowRoom = 0;
  float WindowMargin = 0.04f;  // share of the screen kept clear around the picture
  float FrameTime = 0.45f;     // seconds of real time the camera takes to make room
  float MiniMapFade = 0.3f;    // seconds the mini-map display takes to fade once it has landed
  float WayTrailFade = 0.25f;  // seconds the dot's trail takes to give way to the map's line
  // Screen pixels the framing works with; 0 asks the render system.
  glm::vec2 ScreenPixels{0.0f};

  void InitilizeCamera(platform::SpriteRenderer* picture, platform::GradientSpriteEffect* effect);
  void SetMaxCameraSize(float size);
  void SetPreviewCoefficient(float value) { PreviewCoefficient = value; }
  void SetAppearMode(AppearMode* appear);
  void SwitchToTopView();
  void SwitchToPlayerView();
  void Rotate();
  // The end of the picture reveal (the appear mode's switchEnd).
  void DelayAfterAppear();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  float PreviewCoefficient = 1;

 private:
  core::Sequence SwitchCamera(glm::vec3 from, glm::vec3 to, float sizeFrom, float sizeTo);
  core::Sequence ReturnToStartRotate();
  core::Sequence PictureAppear();
  core::Sequence Tilt();
  core::Sequence MakeRoomForWindow();
  core::Sequence HandOver();  // the mini-map fades, then the camera makes room
  core::Sequence FadeWayTrail();
  glm::vec2 Screen() const;
  glm::vec2 LeadTarget(glm::vec2 dot) const;
  void Subscribe();
  void Unsubscribe();
  platform::Transform* Moved() const;

  platform::SpriteRenderer* Picture = nullptr;
  platform::GradientSpriteEffect* Effect = nullptr;
  platform::Ref<AppearMode> listened_;
  core::ListenerId appearListener_ = 0;
  glm::vec2 lead_{0.0f};

 public:
  // The camera pose that shows the picture above the window's room (centre y, size).
  glm::vec2 FramedPose() const;
};
