#include "camera/background_particles_movement.h"

#include <glm/glm.hpp>

#include "platform/transform.h"

void BackgroundParticlesMovement::Awake() { StartSequence(Follow()); }

core::Sequence BackgroundParticlesMovement::Follow() {
  while (true) {
    // Without a centre there is nothing to follow yet: keep waiting, a frame at a time.
    if (Center && Parent && Triangles) {
      const glm::vec3 p = glm::mix(Parent->position(), Center->position(), MaximumCameraDistance);
      const glm::vec3 now = Triangles->position();
      Triangles->SetPosition(glm::vec3(p.x, p.y, now.z));
    }
    co_await core::Wait::Seconds(0.01);
  }
}
