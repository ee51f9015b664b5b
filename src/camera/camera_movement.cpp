#include "camera/camera_movement.h"

#include "camera/cam_behaviour.h"
#include "levelplay/appear_mode.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "levelplay/progress_control.h"
#include "platform/transform.h"

void CameraMovement::InitilizeCamera(platform::SpriteRenderer* picture, platform::GradientSpriteEffect* effect) {
  Picture = picture;
  Effect = effect;
  if (Cam) MinCameraSize = Cam->orthographicSize;
}

void CameraMovement::SetAppearMode(AppearMode* appear) {
  if (Appear && appearListener_) Appear->switchEnd.Remove(appearListener_);
  Appear = appear;
  appearListener_ = appear ? appear->switchEnd.Add([this] { DelayAfterAppear(); }) : 0;
}

void CameraMovement::OnDisable() {
  if (Appear && appearListener_) Appear->switchEnd.Remove(appearListener_);
  appearListener_ = 0;
  Appear = nullptr;
}

void CameraMovement::SwitchToTopView() {
  const glm::vec3 from = PlayerMovement::GetPosition();
  StartSequence(SwitchCamera(from, glm::vec3(0, MaxCameraSize * Shift, 0), MinCameraSize, MaxCameraSize));
}

core::Sequence CameraMovement::SwitchCamera(glm::vec3 from, glm::vec3 to, float sizeFrom, float sizeTo) {
  Follow = false;
  if (NotTested::CamBehaviour* cam = NotTested::CamBehaviour::instance.get()) cam->StopRotate();
  if (UI) UI->SetActive(false);
  platform::Transform* t = CamTransform ? CamTransform : (Cam ? &Cam->transform() : nullptr);
  const float z = t ? t->position().z : 0.0f;
  co_await core::Wait::Seconds(DelayBetweenSwitch);
  float k = 0;
  while (k < 1) {
    k = std::min(1.0f, k + SwitchSpeed * static_cast<float>(time().deltaTime));
    if (t) t->SetPosition(glm::vec3(glm::mix(glm::vec2(from), glm::vec2(to), k), z));
    if (Cam) Cam->orthographicSize = glm::mix(sizeFrom, sizeTo, k);
    co_await core::Wait::Seconds(0.005);
  }
  if (t) t->SetRotation(glm::quat(1, 0, 0, 0));
  switchCam.Raise();
  for (auto* o : PlayersObjects)
    if (o) o->SetActive(false);
  co_await core::Wait::Seconds(DelayBetweenAppear);
  GameSheduler* g = GameSheduler::instance.get();
  const int stars = g && g->Progress ? g->Progress->GetStarForLevel() : 0;
  if (Appear) {
    // The appear mode raises its switchEnd when the reveal ends, which lands in DelayAfterAppear.
    Appear->Appear(stars - 1);
  } else {
    DelayAfterAppear();
  }
  co_await core::Wait::Seconds(DelayBetweenWin);
}

void CameraMovement::DelayAfterAppear() { switchEnd.Raise(); }

void CameraMovement::LateUpdate() {
  if (!Follow || !PlayerMovement::instance) return;
  platform::Transform* t = CamTransform ? CamTransform : (Cam ? &Cam->transform() : nullptr);
  if (!t) return;
  const glm::vec3 dot = PlayerMovement::GetPosition();
  t->SetPosition(glm::vec3(dot.x, dot.y, t->position().z));
}
