#pragma once
// How the screen answers a miss: the missed checkpoint is marked where it was missed, the view
// shakes and flashes for a moment (neither under "Less motion") and the miss sounds.
#include "core/sequence.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace platform {
namespace ui {
class Image;
}
}  // namespace platform

class MissAnswer : public platform::Component {
 public:
  static platform::Ref<MissAnswer> instance;

  platform::GameObject* Mark = nullptr;  // a cross, put on the missed checkpoint
  platform::ui::Image* Flash = nullptr;  // a full-screen tint
  platform::Transform* CameraTransform = nullptr;
  int Sound = -1;                                 // index of the miss sound, -1 for none
  float ShakeSeconds = 0.35f, ShakeSize = 0.09f;  // real seconds, world units
  float FlashSeconds = 0.3f, FlashAlpha = 0.32f;

  void Awake() override;
  void OnDestroy() override;
  // Once per run until the next respawn; `where` is the missed checkpoint.
  static void At(glm::vec3 where);
  void Play(glm::vec3 where);
  void Clear();  // a continue takes the mark away
  bool Shaking() const { return shake_ > 0; }

  void Update() override;
  void LateUpdate() override;

 private:
  core::Sequence Pulse();
  float shake_ = 0, flash_ = 0;
  glm::vec3 offset_{0.0f};
  bool played_ = false;
  core::SequenceId pulse_ = 0;
};
