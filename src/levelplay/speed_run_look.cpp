#include "levelplay/speed_run_look.h"

#include <algorithm>
#include <cmath>

#include "levelplay/accessibility_settings.h"
#include "levelplay/boost_effect_controller.h"
#include "levelplay/line.h"
#include "levelplay/player_movement.h"
#include "platform/render.h"
#include "platform/transform.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void SpeedRunLook::Start() {
  if (Tail) {
    tailSize_ = Tail->size;
    tailPosition_ = Tail->transform().localPosition();
  }
  if (Aura) auraSize_ = Aura->size;
  streaks_.resize(Lines.size());
  // Spread over the whole run of a line at first, so the screen does not fill in one wave.
  for (std::size_t i = 0; i < streaks_.size(); ++i)
    Respawn(streaks_[i], -1.3f + 2.6f * (static_cast<float>(i) + 0.5f) / static_cast<float>(streaks_.size()));
  linesShown_ = true;
  HideLines();
}

float SpeedRunLook::Intensity() const {
  const BoostEffectController* fx = BoostEffectController::instance.get();
  if (!fx || fx->mainColor.a <= 0) return 0;
  return std::clamp(fx->TintColor().a / fx->mainColor.a, 0.0f, 1.0f);
}

void SpeedRunLook::Respawn(Streak& s, float along) {
  auto next = [this] {
    rng_ = rng_ * 1664525u + 1013904223u;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
  };
  s.along = along;
  // Across the whole view but not along the dot's own lane.
  s.across = (next() * 2 - 1) * 1.1f;
  if (std::abs(s.across) < 0.12f) s.across = std::copysign(0.12f + next() * 0.2f, s.across);
  s.length = 0.1f + next() * 0.2f;
  s.alpha = 0.45f + next() * 0.55f;
}

void SpeedRunLook::Update() {
  const float dt = static_cast<float>(time().deltaTime);
  const float k = Intensity();
  const bool still = AccessibilitySettings::ReducedMotion();
  clock_ += dt;
  if (Tail && Dot) {
    // The comet: the tail drawn out behind the dot along its heading (a worn skin turns its own
    // look, not the tail), its front edge kept at the dot.
    const float stretch = 1.0f + (TailStretch - 1.0f) * k;
    Tail->size = glm::vec2(tailSize_.x * (1.0f + 0.5f * k), tailSize_.y * stretch);
    const glm::vec2 heading(Dot->Direction);
    if (glm::length(heading) > 1e-4f) {
      const glm::vec2 d = glm::normalize(heading);
      const float back = -tailPosition_.y + tailSize_.y * (stretch - 1.0f) * 0.5f;
      Tail->transform().SetPosition(Dot->transform().position() - glm::vec3(d * back, 0));
      Tail->transform().SetRotation(Line::UpAlong(d));
    }
  }
  if (Aura) {
    const float pulse = still ? 0.0f : AuraPulse * std::sin(clock_ * kTwoPi * 2.5f);
    Aura->size = auraSize_ * (1.0f + pulse);
  }
  if (k <= 0 || still || !View || !Dot) {
    HideLines();
    return;
  }
  PlaceLines(k, dt);
}

void SpeedRunLook::PlaceLines(float k, float dt) {
  const glm::vec2 heading(Dot->Direction);
  if (glm::length(heading) < 1e-4f) return;
  const glm::vec2 d = glm::normalize(heading), n(-d.y, d.x);
  // Lines are laid out in view half-heights around the view's centre; the half-diagonal covers
  // a rolled camera too.
  const float r = View->orthographicSize * 1.15f;
  const glm::vec2 centre(View->transform().position());
  const float dotAcross = glm::dot(glm::vec2(Dot->transform().position()) - centre, n) / r;
  const float width = r * 0.007f;
  for (std::size_t i = 0; i < Lines.size() && i < streaks_.size(); ++i) {
    Streak& s = streaks_[i];
    s.along -= LineSpeed * dt;
    if (s.along + s.length < -1.3f) Respawn(s, 1.3f);
    platform::LineRenderer* l = Lines[i];
    if (!l) continue;
    float across = s.across;
    // Keep clear of the dot's own lane.
    if (std::abs(across - dotAcross) < 0.1f) across = dotAcross + std::copysign(0.1f, across - dotAcross);
    const glm::vec2 head = centre + (d * s.along + n * across) * r;
    const glm::vec2 tail = head + d * (s.length * r);
    l->SetPositions({glm::vec3(head, 0), glm::vec3(tail, 0)});
    l->startWidth = width;
    l->endWidth = width * 0.2f;
    l->startColor = LineColor.WithAlpha(LineColor.a * s.alpha * k);
    l->endColor = LineColor.WithAlpha(0);
    if (!linesShown_) l->SetEnabled(true);
  }
  linesShown_ = true;
}

void SpeedRunLook::HideLines() {
  if (!linesShown_) return;
  for (platform::LineRenderer* l : Lines)
    if (l) l->SetEnabled(false);
  linesShown_ = false;
}
