/*
 * Passes a call on to the particle system, or does nothing when none is set.
 */
#include "uihelpers/play_particle.h"

#include "platform/render/particle_system.h"

void PlayParticle::PlayParticleSystem() {
  if (Particle) Particle->Play();
}
