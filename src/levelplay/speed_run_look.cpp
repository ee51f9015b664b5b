#include "levelplay/speed_run_look.h"

#include <algorithm>
#include <cmath>

#include "levelplay/accessibility_settings.h"
#include "levelplay/boost_effect_controller.h"
#include "levelplay/line.h"
#include "levelplay/player_movement.h"
#include "platform/render.h"
#include "platform/services.h"
#include "platform/transform.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
// Share of the view across the heading, each side of its middle, that no speed line enters.
constexpr float kClearBand = 0.3f;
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
    Respawn(streaks_[i],
            -1.1f + 2.2f * (static_cast<float>(i) + 0.5f) / static_cast<float>(streaks_.size()));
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
  s.along = along + next() * 0.3f;
  // Out of the middle band where the play is, and the closer to an edge the more of them and
  // the brighter and wider they are: the edges of sight are where speed shows.
  const float reach = std::sqrt(next());
  s.across = (next() < 0.5f ? -1.0f : 1.0f) * (kClearBand + (1.0f - kClearBand) * reach);
  s.edge = reach;
  s.length = 0.35f + next() * 0.45f;
  s.alpha = (0.35f + 0.65f * reach) * (0.8f + 0.2f * next());
  s.pace = 0.8f + 0.4f * next();
}

void SpeedRunLook::Update() {
  const float dt = static_cast<float>(time().deltaTime);
  const float k = Intensity();
  const bool still = AccessibilitySettings::ReducedMotion(services());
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
  // Lines are laid out in shares of the view's extent along and across the heading, so every
  // one of them crosses the screen whichever way the dot runs and the camera rolled.
  const float h = View->orthographicSize;
  float aspect = 9.0f / 16.0f;
  if (auto* rs = engine().GetSystem<platform::RenderSystem>())
    if (platform::Graphics* g = rs->graphics()) {
      const glm::ivec2 px = g->OutputSize();
      if (px.x > 0 && px.y > 0) aspect = static_cast<float>(px.x) / static_cast<float>(px.y);
    }
  const float roll = glm::radians(View->transform().eulerZ());
  const glm::vec2 right(std::cos(roll), std::sin(roll)), up(-right.y, right.x);
  auto extent = [&](glm::vec2 v) {
    return std::abs(glm::dot(v, right)) * h * aspect + std::abs(glm::dot(v, up)) * h;
  };
  // Across the heading the lines reach as far as the screen's edge straight out from its middle
  // (not its far corners), so on a slanted heading they still run over the screen and not past it.
  auto reach = [&](glm::vec2 v) {
    const float x = std::abs(glm::dot(v, right)), y = std::abs(glm::dot(v, up));
    return std::min(x > 1e-4f ? h * aspect / x : 1e9f, y > 1e-4f ? h / y : 1e9f);
  };
  const float alongExtent = extent(d), acrossExtent = reach(n);
  const glm::vec2 centre(View->transform().position());
  const float dotAcross = glm::dot(glm::vec2(Dot->transform().position()) - centre, n);
  const float lane = 0.1f * h;
  const float width = h * 0.0032f;
  for (std::size_t i = 0; i < Lines.size() && i < streaks_.size(); ++i) {
    Streak& s = streaks_[i];
    s.along -= LineSpeed * s.pace * dt;
    // Drawn out as it rushes past, and with the run's strength: the length carries the motion.
    const float pass = std::clamp((1.1f - s.along) / 2.2f, 0.0f, 1.0f);
    const float length = s.length * k * (0.55f + 0.45f * pass);
    if (s.along + length < -1.1f) Respawn(s, 1.1f);
    platform::LineRenderer* l = Lines[i];
    if (!l) continue;
    float across = s.across * acrossExtent;
    // Keep clear of the dot's own lane.
    if (std::abs(across - dotAcross) < lane)
      across = dotAcross + std::copysign(lane, across - dotAcross);
    // The bright, wide front leads the way the view moves past; the streak thins to a point
    // behind it.
    const glm::vec2 head = centre + d * (s.along * alongExtent) + n * across;
    const glm::vec2 tail = head + d * (length * alongExtent);
    l->SetPositions({glm::vec3(head, 0), glm::vec3(tail, 0)});
    l->startWidth = width * (1.0f + 1.4f * s.edge);
    l->endWidth = 0;
    l->startColor = LineColor.WithAlpha(LineColor.a * s.alpha * k);
    l->endColor = l->startColor.WithAlpha(0);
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
