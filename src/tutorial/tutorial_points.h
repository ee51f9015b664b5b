#pragma once
// A particle effect replayed every Period seconds of real time, for authored events.
#include "core/sequence.h"
#include "platform/engine.h"

namespace platform {
class ParticleSystem;
}

class TutorialPoints : public platform::Component {
 public:
  platform::ParticleSystem* Particle = nullptr;
  float Period = 2.0f;

  void PlayParticle();
  void StopParticle();
  bool IsLooping() const { return loop_ != 0; }

 private:
  core::Sequence Loop();
  core::SequenceId loop_ = 0;
};
