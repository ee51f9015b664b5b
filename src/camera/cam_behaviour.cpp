#include "camera/cam_behaviour.h"

#include <glm/gtc/quaternion.hpp>

#include "levelplay/accessibility_settings.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/line.h"
#include "levelplay/player_movement.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/transform.h"

namespace NotTested {

platform::Ref<CamBehaviour> CamBehaviour::instance;

void CamBehaviour::Awake() {
  instance = this;
  SetFinalEffectSpeed(ParticleStartSpeed);
  GameSheduler* g = GameSheduler::instance.get();
  MagnitudeLimit = Limit * (g ? g->GetAverageLineLength() : 0.0f);
}

void CamBehaviour::SetFinalEffectSpeed(float v) {
  if (Final) Final->startSpeedMin = Final->startSpeedMax = v;
}

void CamBehaviour::FixedUpdate() {
  // Without a dot both points are the origin: no direction, no roll.
  const glm::vec3 d = PlayerMovement::GetDestinationPoint() - PlayerMovement::GetPreviousPoint();
  if (!isRotation || !Camera) return;
  // Players who asked for less motion keep the camera upright.
  if (AccessibilitySettings::ReducedMotion(services())) return;
  // Short segments do not turn the camera, however long the dot stays on them.
  if (glm::length(glm::vec2(d)) <= MagnitudeLimit) return;
  const glm::quat target = Line::UpAlong(glm::vec2(d));
  const float k = Speed * static_cast<float>(time().fixedDeltaTime);
  Camera->SetRotation(glm::slerp(Camera->rotation(), target, k));
}

}  // namespace NotTested
