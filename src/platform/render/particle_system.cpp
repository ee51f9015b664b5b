/*
 * Simulates short-lived particles and draws them as quads. Update scales the frame time and hands
 * it to Simulate, which ages and moves the live particles, drops the expired ones and, while
 * playing, emits new ones from bursts and a steady rate. Stopping ends emission only, so live
 * particles run out by themselves unless they are cleared. Draw builds all quads into buffers kept
 * between frames and sends them in one call.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

void ParticleSystem::Awake() {
  if (playOnAwake) playing_ = true;
}

std::vector<ParticleSystem*> ParticleSystem::Children() {
  std::vector<ParticleSystem*> out;
  for (Transform* c : transform().children())
    for (auto* ps : c->gameObject()->GetComponentsInChildren<ParticleSystem>(true))
      out.push_back(ps);
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  // Calling this while already playing keeps the current cycle; only a stopped system starts again
  // from time zero.
  if (!playing_) {
    cycleTime_ = 0;
    nextBurst_ = 0;
    emitAccumulator_ = 0;
  }
  playing_ = true;
  if (withChildren)
    for (auto* c : Children()) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
  if (withChildren)
    for (auto* c : Children()) c->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren)
    for (auto* c : Children()) c->Clear(false);
}

glm::vec2 ParticleSystem::Origin() const { return glm::vec2(transform().position()); }

void ParticleSystem::Emit(int count) {
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  // The 90 degrees make an unrotated shape point up, along +y.
  const float baseAngle = glm::radians(90.0f + shapeRotationDegrees + transform().eulerZ());
  const float scale = scaleMultiplier * std::abs(transform().lossyScale().x);
  // Once maxParticles are alive the rest of the request is dropped, not held over.
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    const float a = baseAngle + glm::radians(shapeArcDegrees) * (u(rng_) - 0.5f);
    const glm::vec2 dir{std::cos(a), std::sin(a)};
    // The square root spreads particles evenly over the area; without it they would crowd at the
    // centre. A draw of 0.25 lands at half the radius.
    const float r = shapeRadius * std::sqrt(u(rng_)) * scale;
    const float speed = (startSpeedMin + (startSpeedMax - startSpeedMin) * u(rng_)) * scale;
    const float size = (startSizeMin + (startSizeMax - startSizeMin) * u(rng_)) * scale;
    glm::vec2 pos = dir * r;
    // World particles take the origin once, at birth, and stay behind when the object moves; local
    // ones get it in Draw and follow the object.
    if (simulationSpace == Space::World) pos += Origin();
    // The lifetime floor keeps age / life in Draw from dividing by zero.
    particles_.push_back({pos, dir * speed, 0.0f, std::max(0.01f, startLifetime), size});
  }
}

void ParticleSystem::Update() {
  const float dt =
      float(useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime) * simulationSpeed;
  Simulate(dt);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : particles_) {
    p.age += dt;
    p.vel.y -= 9.81f * gravityModifier * dt;
    p.pos += p.vel * dt;
  }
  // Expired particles go before new ones are emitted, which frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  const float before = cycleTime_;
  cycleTime_ += dt;
  // Bursts are taken in list order up to the first one still ahead, so the list must be sorted by
  // time.
  for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_; ++nextBurst_)
    if (bursts[nextBurst_].time >= before || before == 0) Emit(bursts[nextBurst_].count);
  emitAccumulator_ += rateOverTime * dt;
  // The fraction is carried over: at 10 a second and 0.016 s a frame, 0.16 builds up each frame,
  // and the seventh reaches 1.12, emits one and keeps 0.12.
  const int n = int(emitAccumulator_);
  emitAccumulator_ -= float(n);
  Emit(n);
  if (cycleTime_ >= duration) {
    if (looping) {
      // The overshoot is kept so loops do not drift: 2.03 s into a 2 s cycle becomes 0.03. The
      // floor avoids fmod by zero, which gives NaN.
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
      nextBurst_ = 0;
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Draw(RenderContext& ctx) {
  if (particles_.empty() || !ctx.graphics) return;
  const TextureId tex = Resolve(ctx, texture);
  const glm::vec2 origin = simulationSpace == Space::Local ? Origin() : glm::vec2(0.0f);
  const Color tint = Tint();
  // Particles wholly off the target draw nothing: left out (a pixel of margin to spare).
  const std::optional<RectI> area = ctx.graphics->DrawArea();
  std::vector<Vertex>& v = vertices_;
  std::vector<int>& idx = indices_;
  auto build = [&](bool cull) {
    // Both buffers are emptied first because Draw may build twice, the second time without
    // culling.
    v.clear();
    idx.clear();
    std::size_t left = 0;
    for (const auto& p : particles_) {
      const float t = p.age / p.life;
      Color c = startColor * tint;
      if (colorOverLifetimeEnabled) c = c * colorOverLifetime.Evaluate(t);
      if (!tex) c.a *= 1.0f - t * 0.5f;
      const float half =
          0.5f * p.size * (1.0f + (sizeOverLifetimeEnd - 1.0f) * t) * ctx.pixelsPerUnit;
      const glm::vec2 center = ctx.ToPixel(glm::vec3(p.pos + origin, 0.0f));
      // The area is read only when culling, and Draw asks for that only when there is an area.
      if (cull) {
        const float reach = std::abs(half) + 1.0f;
        if (center.x + reach < float(area->x) || center.x - reach > float(area->x + area->w) ||
            center.y + reach < float(area->y) || center.y - reach > float(area->y + area->h)) {
          ++left;
          continue;
        }
      }
      const int b = int(v.size());
      v.push_back({center + glm::vec2(-half, -half), c, {0, 0}});
      v.push_back({center + glm::vec2(half, -half), c, {1, 0}});
      v.push_back({center + glm::vec2(half, half), c, {1, 1}});
      v.push_back({center + glm::vec2(-half, half), c, {0, 1}});
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    return left;
  };
  // A lone quad is drawn as a still picture is; one left of many stays drawn as particles are.
  if (!area || keepOffTarget || (build(true) > 0 && v.size() == 4)) build(false);
  if (v.empty()) return;
  // A lone particle growing or shrinking (a ring going off) is a new shape every frame: no
  // stamp is made of it, as for any sprite that changes shape.
  const glm::vec2 shape = v.size() == 4 ? v[2].pos - v[0].pos : glm::vec2(0.0f);
  const bool changing = v.size() == 4 && shape != lastShape_;
  lastShape_ = shape;
  ctx.graphics->SetChanging(changing);
  ctx.graphics->DrawGeometry(tex, v.data(), int(v.size()), idx.data(), int(idx.size()),
                             material.blend);
  // The mark is taken back so that it does not carry over to whatever is drawn next.
  ctx.graphics->SetChanging(false);
}

}  // namespace platform
