#pragma once
// What makes a speed run read at a glance: speed lines rushing past the view along the dot's
// heading, a glow around the dot and its tail drawn out into a comet. Everything follows the
// boost effect's fade (its tint), so it comes and goes with the run; with less motion asked for
// the lines stay away and the glow holds still.
#include <vector>

#include <glm/glm.hpp>

#include "platform/color.h"
#include "platform/engine.h"

namespace platform {
class Camera;
class LineRenderer;
class SpriteRenderer;
}  // namespace platform
class PlayerMovement;

class SpeedRunLook : public platform::Component {
 public:
  std::vector<platform::LineRenderer*> Lines;
  platform::SpriteRenderer* Aura = nullptr;  // the boost effect's own renderer
  platform::SpriteRenderer* Tail = nullptr;
  platform::Camera* View = nullptr;
  PlayerMovement* Dot = nullptr;
  platform::Color LineColor{1, 1, 1, 0.7f};
  // Shares of the view's half-extent along the heading the lines cross per second.
  float LineSpeed = 6.5f;
  float TailStretch = 3.0f;
  float AuraPulse = 0.14f;

  void Start() override;
  void Update() override;
  // 0 with no speed run, 1 at its height.
  float Intensity() const;

 private:
  struct Streak {
    float along = 0, across = 0, length = 0.5f, alpha = 1;
    float edge = 0;  // 0 at the clear middle band .. 1 at the view's edge
    float pace = 1;  // its own share of LineSpeed, so they do not move as one sheet
  };
  void Respawn(Streak& s, float along);
  void PlaceLines(float k, float dt);
  void HideLines();

  std::vector<Streak> streaks_;
  glm::vec2 tailSize_{0.0f};
  glm::vec3 tailPosition_{0.0f};
  glm::vec2 auraSize_{0.0f};
  bool linesShown_ = false;
  float clock_ = 0;
  unsigned rng_ = 0x9e3779b9u;
};
