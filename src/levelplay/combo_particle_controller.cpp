/*
 * Awake primes the pool from the template; PlayParticle takes a system placed at the hit and plays
 * it, if the pool gives one.
 */
#include "levelplay/combo_particle_controller.h"

platform::Ref<ComboParticleController> ComboParticleController::instance;

void ComboParticleController::Awake() {
  instance = this;
  Particles.Prime(engine(), particleTemplate, &transform());
}

void ComboParticleController::PlayParticle(const glm::vec3& position) {
  if (platform::ParticleSystem* ps =
          Particles.Take(engine(), particleTemplate, &transform(), position))
    ps->Play();
}
