#pragma once
// Plays a particle system on request (bound by the scene author).
#include "platform/engine.h"

namespace platform {
class ParticleSystem;
}

class PlayParticle : public platform::Component {
 public:
  platform::Ref<platform::ParticleSystem> Particle;

  void PlayParticleSystem();
};
