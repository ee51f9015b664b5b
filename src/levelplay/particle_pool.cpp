/*
 * Hands out particle systems, growing the list only when no idle one is found. Prime and Take both
 * create through Make, which records each new system in Particles; nothing here removes one.
 */
#include "levelplay/particle_pool.h"

#include "platform/transform.h"

platform::ParticleSystem* ParticlePool::Make(platform::Engine& e,
                                             const platform::Template& particleTemplate,
                                             platform::Transform* parent) {
  if (!particleTemplate) return nullptr;
  platform::GameObject* go = e.Instantiate(particleTemplate, parent);
  if (!go) return nullptr;
  auto* ps = go->GetComponent<platform::ParticleSystem>();
  if (ps) {
    // Stopped before joining the pool, so that a fresh copy does not count as busy.
    ps->Stop(true, true);
    Particles.push_back(ps);
  }
  return ps;
}

void ParticlePool::Prime(platform::Engine& e, const platform::Template& particleTemplate,
                         platform::Transform* parent) {
  Make(e, particleTemplate, parent);
}

platform::ParticleSystem* ParticlePool::Take(platform::Engine& e,
                                             const platform::Template& particleTemplate,
                                             platform::Transform* parent,
                                             const glm::vec3& position) {
  // Idleness is judged by IsAlive alone, so a caller that has not started its system may get the
  // same one again. The result is null when Make fails.
  platform::ParticleSystem* chosen = nullptr;
  // A system still showing particles is busy: moving it would drag them along.
  for (platform::ParticleSystem* ps : Particles)
    if (ps && !ps->IsAlive()) {
      chosen = ps;
      break;
    }
  if (!chosen) chosen = Make(e, particleTemplate, parent);
  if (chosen) chosen->transform().SetPosition(position);
  return chosen;
}
