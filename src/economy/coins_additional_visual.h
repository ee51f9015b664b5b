#pragma once
// The flight of a collected coin from its checkpoint to the coin counter, on real time so a
// window that stops the game does not stop a coin in the air.
#include <functional>
#include <optional>

#include "core/sequence.h"
#include "platform/animation_curve.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/template.h"

namespace platform {
class Animator;
class Camera;
}  // namespace platform

class CoinsAdditionalVisual : public platform::Component {
 public:
  static platform::Ref<CoinsAdditionalVisual> instance;

  // Played ("Add") on the counter when a coin lands.
  platform::Animator* Add = nullptr;
  platform::Template CoinTemplate;
  // The counter the coins fly to; flying coins are attached under it.
  platform::Transform* TransformParent = nullptr;
  // A factor on the flight position at t (1 all along: a straight flight).
  platform::AnimationCurve Direction = platform::AnimationCurve::Constant(0, 1, 1);
  float Speed = 1;  // the flight lasts 5 / Speed seconds of real time
  platform::GameObject* Coin = nullptr;
  // The level's camera: turns a checkpoint's world position into the counter's screen space.
  platform::Camera* Cam = nullptr;
  // Where the dot is, filled by the scene author (none: no dot in the scene).
  std::function<std::optional<glm::vec3>()> DotPosition;

  void Awake() override;
  // Flies a coin from `coin`'s position.
  void SetCoin(platform::Transform* coin);
  void PlayAddCoins();
  // The same flight from the dot's position.
  void PlayAddCoinsTest();
  int FlightsRunning() const { return flights_; }

 private:
  void Launch(glm::vec3 worldFrom);
  core::Sequence Flight(platform::Ref<platform::GameObject> coin, glm::vec3 start);
  glm::vec3 ToCounterSpace(glm::vec3 world) const;
  glm::vec3 from_{0.0f};
  int flights_ = 0;
};
