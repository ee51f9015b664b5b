#pragma once
// The simulator's human player: aims every tap at the checkpoint's centre and misses as people
// do. Its error comes from its skill (0 a first-time player, 1 a practised one), the dot's speed,
// the zone's size, how little time the leg leaves to get ready and how sharply the dot has just
// turned; now and then a tap comes much too early or too late. Seeded, so a run repeats.
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "core/result.h"
#include "scenes/gameplay_config.h"

namespace lumivo {

struct HumanSkill {
  double skill = 0.5;  // 0..1

  // Timing spread of one tap on an easy leg at the top speed, in seconds.
  double Spread() const;
  // Seconds after a turn before the player can press again.
  double Reaction() const;
  // A leg shorter than this many seconds leaves the player less ready than usual.
  double Readiness() const;
  // Chance that a tap slips far early or late.
  double SlipChance() const;
  // Mean lateness of a tap (beginners trail the dot).
  double Lateness() const;
  // How much of a hard leg's extra spread this player suffers.
  double TaskShare() const;

  // "beginner" (0.2), "middle" (0.5), "expert" (0.85) or a number from 0 to 1.
  static core::Result<HumanSkill> Parse(const std::string& text);
};

class HumanPlayer {
 public:
  HumanPlayer(HumanSkill skill, const scenes::GameplayConfig& config, unsigned seed);

  // Called after a frame: should the next frame carry a press? `nextDelta` is the scaled time
  // the next frame will move the dot by; `now` the game time.
  bool WantsPress(double now, double nextDelta);

  // The error, in seconds (late positive), a tap on a leg of `legSeconds` after a turn of
  // `turnDegrees` at `speed` would be aimed with, before any slip; exposed for tests.
  double SpreadFor(double legSeconds, double turnDegrees, double speed) const;

 private:
  void PlanLeg(double now, const glm::vec2& pos, const glm::vec2& centre, const glm::vec2& dir,
               float speed);

  HumanSkill skill_;
  scenes::GameplayConfig config_;
  std::mt19937 rng_;
  bool started_ = false;
  double startAt_ = 0;
  // The leg being aimed at: its target, when it began and where, relative to the centre, the
  // tap is meant to come (positive: past the centre).
  bool planned_ = false;
  glm::vec2 target_{0.0f};
  glm::vec2 lastDir_{0.0f};
  double legStart_ = 0;
  double lateness_ = 0;
};

}  // namespace lumivo
