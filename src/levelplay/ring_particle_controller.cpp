/*
 * Plays a ring in the colour of the zone hit, using particle systems prepared in Awake. Each play
 * takes one system for the position, recolours it and its nested systems, then switches the nested
 * ones on or off by zone before starting it.
 */
#include "levelplay/ring_particle_controller.h"

#include "core/log.h"
#include "platform/transform.h"

platform::Ref<RingParticleController> RingParticleController::instance;

void RingParticleController::Awake() {
  instance = this;
  Particles.Prime(engine(), particleTemplate, &transform());
}

void RingParticleController::PlayParticle(Zones::ZonesType type, const glm::vec3& position) {
  if (type == Zones::ZonesType::None) return;
  platform::ParticleSystem* chosen =
      Particles.Take(engine(), particleTemplate, &transform(), position);
  if (!chosen) return;
  const platform::Gradient& g = type == Zones::ZonesType::Green    ? GradGreen
                                : type == Zones::ZonesType::Orange ? GradOrange
                                                                   : GradRed;
  // The whole pool is recoloured, so a ring still showing from an earlier hit gets the new
  // gradient too.
  for (platform::ParticleSystem* ps : Particles.Particles)
    if (ps) {
      ps->colorOverLifetimeEnabled = true;
      ps->colorOverLifetime = g;
    }
  std::vector<platform::ParticleSystem*> nested;
  // Passing true includes inactive children, which matters because an earlier red or orange hit
  // may have switched them off.
  for (platform::ParticleSystem* ps :
       chosen->gameObject()->GetComponentsInChildren<platform::ParticleSystem>(true))
    if (ps != chosen) nested.push_back(ps);
  for (platform::ParticleSystem* ps : nested) {
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = g;
  }
  if (type == Zones::ZonesType::Green) {
    for (std::size_t i = 0; i < Particles.Particles.size(); ++i) core::Log::Info("Green ");
    for (platform::ParticleSystem* ps : nested) ps->gameObject()->SetActive(true);
  } else {
    // Red shows no nested systems and orange just the first; green shows them all.
    for (platform::ParticleSystem* ps : nested) ps->gameObject()->SetActive(false);
    if (type == Zones::ZonesType::Orange && !nested.empty())
      nested.front()->gameObject()->SetActive(true);
  }
  chosen->Play();
  last_ = chosen;
}
