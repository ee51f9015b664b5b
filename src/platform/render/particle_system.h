#pragma once
// Particles: emission over time and in bursts, speed, size, colour over lifetime, gravity.
// Child particle systems play and stop with their parent.
#include <random>
#include <vector>

#include "platform/gradient.h"
#include "platform/render/renderer.h"

namespace platform {

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0;  // seconds into the cycle
    int count = 10;
  };
  enum class Space { Local, World };

  // Main module.
  float duration = 1.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;                        // seconds
  float startSpeedMin = 1.0f, startSpeedMax = 1.0f;  // world units per second
  float startSizeMin = 0.1f, startSizeMax = 0.1f;    // world units
  Color startColor{1, 1, 1, 1};
  float gravityModifier = 0.0f;  // times 9.81 world units per second squared, downwards
  int maxParticles = 500;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;
  Space simulationSpace = Space::World;
  // Emission and shape.
  float rateOverTime = 10.0f;  // particles per second
  std::vector<Burst> bursts;
  float shapeRadius = 0.0f;        // emit from a circle of this radius
  float shapeArcDegrees = 360.0f;  // directions spread over this arc around +y
  float shapeRotationDegrees = 0.0f;
  // Over lifetime.
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  float sizeOverLifetimeEnd = 1.0f;  // size multiplier reached at the end of life
  Sprite texture;                    // soft dot when empty
  float scaleMultiplier = 1.0f;
  bool keepOffTarget =
      false;  // every particle drawn, seen or not (what the leaving out is checked by)

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  void Seed(unsigned seed) { rng_.seed(seed); }

  void Awake() override;
  void Update() override;
  void Draw(RenderContext& ctx) override;

 private:
  struct Particle {
    glm::vec2 pos, vel;
    float age, life, size;
  };
  std::vector<ParticleSystem*> Children();
  void Simulate(float dt);
  glm::vec2 Origin() const;

  std::vector<Particle> particles_;
  std::vector<Vertex> vertices_;  // rebuilt every draw, kept so a frame allocates nothing
  std::vector<int> indices_;
  glm::vec2 lastShape_{0.0f};  // a lone particle's size on the screen when last drawn
  std::mt19937 rng_{12345};
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitAccumulator_ = 0;
  std::size_t nextBurst_ = 0;
};

}  // namespace platform
