#pragma once
// A pool of one-shot particle systems copied from a template under their owner: a free one is
// reused, a new one is made when all are busy.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/template.h"

class ParticlePool {
 public:
  std::vector<platform::ParticleSystem*> Particles;

  // One system made at once, so the first hit does not pay for it.
  void Prime(platform::Engine& e, const platform::Template& particleTemplate,
             platform::Transform* parent);
  // A system whose particles have all gone (a new one when none), moved to `position`.
  platform::ParticleSystem* Take(platform::Engine& e, const platform::Template& particleTemplate,
                                 platform::Transform* parent, const glm::vec3& position);

 private:
  platform::ParticleSystem* Make(platform::Engine& e, const platform::Template& particleTemplate,
                                 platform::Transform* parent);
};
