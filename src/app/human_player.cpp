#include "app/human_player.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "levelplay/game_sheduler.h"
#include "levelplay/line.h"
#include "levelplay/player_input_manager.h"
#include "levelplay/player_movement.h"

namespace lumivo {
namespace {

double Mix(double a, double b, double t) { return a + (b - a) * t; }

// The dot's top speed the spreads are stated at, and the green radius they assume.
constexpr double kReferenceSpeed = 2.8;
constexpr double kReferenceZone = 0.15;

}  // namespace

double HumanSkill::Spread() const { return Mix(0.052, 0.020, skill); }
double HumanSkill::Reaction() const { return Mix(0.30, 0.18, skill); }
double HumanSkill::Readiness() const { return Mix(1.00, 0.90, skill); }
double HumanSkill::SlipChance() const { return Mix(0.006, 0.0015, skill); }
double HumanSkill::Lateness() const { return Mix(0.015, 0.0, skill); }
double HumanSkill::TaskShare() const { return Mix(1.10, 0.90, skill); }

core::Result<HumanSkill> HumanSkill::Parse(const std::string& text) {
  if (text == "beginner") return HumanSkill{0.2};
  if (text == "middle") return HumanSkill{0.5};
  if (text == "expert") return HumanSkill{0.85};
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !(v >= 0 && v <= 1))
    return core::Fail("human:SKILL wants beginner, middle, expert or a number from 0 to 1, not \"" +
                      text + "\"");
  return HumanSkill{v};
}

HumanPlayer::HumanPlayer(HumanSkill skill, const scenes::GameplayConfig& config, unsigned seed)
    : skill_(skill), config_(config), rng_(seed * 2654435761u + 97u) {}

double HumanPlayer::SpreadFor(double legSeconds, double turnDegrees, double speed) const {
  // A faster dot is harder to follow; a larger zone is easier to aim at.
  const double zone = std::sqrt(kReferenceZone / std::max(0.01f, config_.zoneRadiusGreen));
  const double own = skill_.Spread() * (0.55 + 0.45 * speed / kReferenceSpeed) * zone;
  // What the leg asks of anyone: a short one leaves no time to settle into the dot's pace, and
  // a sharp turn throws the eye off the way ahead. Practice helps here only a little, so the
  // hardest legs bring every skill close together.
  const double ready = skill_.Readiness();
  const double rush = legSeconds < ready ? (ready - legSeconds) / ready : 0.0;
  const double turn = std::clamp(turnDegrees, 0.0, 180.0) / 180.0;
  const double task = (0.11 * rush + 0.05 * turn) * skill_.TaskShare() * zone;
  return std::sqrt(own * own + task * task);
}

void HumanPlayer::PlanLeg(double now, const glm::vec2& pos, const glm::vec2& centre,
                          const glm::vec2& dir, float speed) {
  planned_ = true;
  target_ = centre;
  legStart_ = now;
  double turn = 0;
  if (glm::length(lastDir_) > 0) {
    const double c = std::clamp(double(glm::dot(lastDir_, dir)), -1.0, 1.0);
    turn = std::acos(c) * 180.0 / 3.14159265358979;
  }
  lastDir_ = dir;
  const double leg = glm::length(centre - pos) / std::max(0.05f, speed);
  std::normal_distribution<double> normal(0, 1);
  std::uniform_real_distribution<double> unit(0, 1);
  lateness_ = skill_.Lateness() + SpreadFor(leg, turn, speed) * normal(rng_);
  if (unit(rng_) < skill_.SlipChance()) {
    const double slip = Mix(0.10, 0.32, unit(rng_));
    lateness_ += unit(rng_) < 0.5 ? -slip : slip;
  }
}

bool HumanPlayer::WantsPress(double now, double nextDelta) {
  GameSheduler* g = GameSheduler::instance.get();
  PlayerMovement* dot = PlayerMovement::instance.get();
  PlayerInputManager* input = g ? g->services().Get<PlayerInputManager>() : nullptr;
  if (!g || !dot || !input || g->isWin || g->isLose || g->AfterLoseDelay) return false;
  if (!dot->enabled()) {
    // The press that starts the dot comes once the player has taken the level in.
    if (input->TapCount != 0) return false;
    if (!started_) {
      started_ = true;
      startAt_ = now + Mix(0.6, 1.2, std::uniform_real_distribution<double>(0, 1)(rng_));
    }
    return now + nextDelta >= startAt_;
  }
  if (dot->isTapUnavailable) return false;
  if (g->Line && dot->NextPointIndex == g->Line->GetStartPoint()) return false;  // the finish
  const glm::vec2 centre(dot->NextPoint);
  const glm::vec2 pos(dot->transform().position());
  const glm::vec2 dir = glm::length(glm::vec2(dot->Direction)) > 0
                            ? glm::normalize(glm::vec2(dot->Direction))
                            : glm::vec2(0.0f);
  const float speed = dot->_Speed;
  if (!planned_ || glm::length(centre - target_) > 1e-4f) PlanLeg(now, pos, centre, dir, speed);
  if (dot->TapCounter != 0) return false;  // this checkpoint is tapped: wait for the next
  if (now + nextDelta < legStart_ + skill_.Reaction()) return false;
  // How far the dot is past the centre along its way: a press in the next frame is judged by
  // the zone of this position (the triggers run before the press is read).
  const double along = glm::dot(pos - centre, dir);
  // The press that lands nearest the moment the player means.
  return along + 0.5 * speed * nextDelta >= lateness_ * speed;
}

}  // namespace lumivo
