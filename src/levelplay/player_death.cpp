/*
 * Shrinks the dot to nothing on a loss and grows it back on a continue. The death run saves the
 * dot's scale in Scale and, once the dot is gone, starts the slow-motion run, which saves the
 * camera size in camSizeBuffer. The spawn run reads both back, so it is meant to follow a death.
 */
#include "levelplay/player_death.h"

#include <algorithm>

#include "levelplay/miss_answer.h"
#include "levelplay/player_movement.h"
#include "platform/transform.h"

core::Sequence PlayerDeath::DeathSequence() {
  if (!Player) co_return;
  Scale = Player->localScale();
  float t = 0;
  if (platform::GameObject* fail = engine().Instantiate(Fail)) {
    fail->transform().SetLocalScale(fail->transform().localScale() * transform().localScale());
    fail->transform().SetPosition(Player->position());
  }
  while (true) {
    // The exact compare is met because t is capped at 1, where mix gives zero. At speed 5 with
    // 0.02 s frames t gains 0.1 a step, so about ten steps end it.
    if (Player->localScale() == glm::vec3(0.0f)) {
      if (platform::GameObject* death = engine().Instantiate(DeathTemplate))
        death->transform().SetPosition(Player->position());
      StartSequence(SlowMotion());
      co_return;
    }
    co_await core::Wait::Seconds(time().deltaTime);
    t = std::min(t + static_cast<float>(time().deltaTime) * AnimationSpeed, 1.0f);
    Player->SetLocalScale(glm::mix(Scale, glm::vec3(0.0f), t));
  }
}

// Real time: it keeps running while it lowers the time scale.
core::Sequence PlayerDeath::SlowMotion() {
  camSizeBuffer = MainCamera ? MainCamera->orthographicSize : 0;
  float t = 0;
  while (t != 1.0f) {
    // The clamp lands t on exactly 1, which ends the loop. The camera has then grown by one unit
    // over its saved size.
    t = std::clamp(t + static_cast<float>(time().fixedDeltaTime) * 1.5f, 0.0f, 1.0f);
    engine().time().timeScale = TimeCurve.Evaluate(t);
    if (MainCamera) MainCamera->orthographicSize = camSizeBuffer + t;
    co_await core::Wait::Realtime(time().fixedDeltaTime);
  }
}

core::Sequence PlayerDeath::SpawnSequence() {
  // A size of 0 means none was saved, so the camera is left as it is.
  if (MainCamera && camSizeBuffer > 0) MainCamera->orthographicSize = camSizeBuffer;
  float t = 0;
  if (MissAnswer* miss = MissAnswer::instance.get()) miss->Clear();
  PlayerMovement::SetPlayerPositionAfterLose();
  if (!Player) {
    spawnAfter.Raise();
    co_return;
  }
  while (true) {
    if (Player->localScale() == Scale) {
      spawnAfter.Raise();
      co_return;
    }
    co_await core::Wait::Seconds(time().deltaTime);
    t = std::min(t + static_cast<float>(time().deltaTime) * AnimationSpeed, 1.0f);
    Player->SetLocalScale(glm::mix(glm::vec3(0.0f), Scale, t));
  }
}
