/*
 * Keeps at most one replay loop: starting stops the previous sequence first, and a null Particle
 * only skips the play.
 */
#include "tutorial/tutorial_points.h"

#include "platform/render/particle_system.h"

void TutorialPoints::PlayParticle() {
  StopParticle();
  loop_ = StartSequence(Loop());
}

void TutorialPoints::StopParticle() { StopSequence(loop_); }

core::Sequence TutorialPoints::Loop() {
  while (true) {
    if (Particle) Particle->Play();
    co_await core::Wait::Realtime(Period);
  }
}
