#pragma once
// The burst of a green hit, from a pool of particle systems.
#include <glm/glm.hpp>

#include "levelplay/particle_pool.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "platform/template.h"

class ComboParticleController : public platform::Component {
 public:
  static platform::Ref<ComboParticleController> instance;

  platform::Template particleTemplate;
  ParticlePool Particles;

  void Awake() override;
  void PlayParticle(const glm::vec3& position);
};
