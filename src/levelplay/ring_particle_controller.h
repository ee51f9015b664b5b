#pragma once
// The ring of a hit, coloured by its zone: a red hit plays the ring alone, an orange one with
// its first nested effect, a green one with all of them.
#include <glm/glm.hpp>

#include "levelplay/particle_pool.h"
#include "levelplay/zones.h"
#include "platform/engine.h"
#include "platform/gradient.h"
#include "platform/ref.h"
#include "platform/template.h"

class RingParticleController : public platform::Component {
 public:
  static platform::Ref<RingParticleController> instance;

  platform::Template particleTemplate;
  ParticlePool Particles;
  platform::Gradient GradGreen, GradOrange, GradRed;

  void Awake() override;
  void PlayParticle(Zones::ZonesType type, const glm::vec3& position);
  // The system the last hit played (for tests).
  platform::ParticleSystem* Last() const { return last_; }

 private:
  platform::ParticleSystem* last_ = nullptr;
};
