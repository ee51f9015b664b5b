#pragma once
// What makes a level playable. Two sets of rules:
// - LevelPlayability: what every level must pass to be loaded at all, beyond each field being
//   well formed: a bounded number of anchors, coordinates where float positions still resolve
//   the zones, a picture scale that draws, checkpoint zones apart from each other and no leg
//   through another checkpoint's outer zone. The answer names the field, as the file checks do.
// - PlayabilityRules and Playability: the level builder's stricter margins for a level it
//   makes, at the dot's speed on that level (reaction time, turns, spikes, crossings).
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "leveldata/gameplay_config.h"
#include "leveldata/vec2.h"

namespace leveldata {

class LevelPlayability {
 public:
  static constexpr std::size_t kMaxAnchors = 1000;
  // Float spacing at 2^14 is 1/512 unit, a fifth of the dot's travel per physics step; from
  // about 33,000 units the zones no longer catch the dot where they should.
  static constexpr float kMaxCoordinate = 16384.0f;
  static constexpr float kMinScale = 0.01f;  // in float, as the game holds the scale
  static constexpr float kMaxScale = 10000.0f;

  struct Problem {
    std::string field;   // e.g. "anchors[4]"
    std::string reason;  // e.g. "its zones overlap those of anchors[2] (0.5 apart, at least 0.76)"
  };

  // Empty when the level can be played. `start` is the start anchor (it carries the finish,
  // not a checkpoint); `outerZoneRadius` is a checkpoint's outer (red) zone. The anchors and
  // the scale are the ones the game plays (float values).
  static std::vector<Problem> Find(const std::vector<Vec2>& anchors, int start,
                                   const std::array<double, 3>& scale, double outerZoneRadius,
                                   std::size_t maxProblems = 1);
};

struct PlayabilityRules {
  double minSegment = 0;        // shortest leg: reaction time at speed, and zones apart
  double minAnchorGap = 0;      // any two checkpoints: their outer zones do not touch
  double legClearance = 0;      // a leg passes no other anchor's outer zone (or the finish gate)
  double minTurnDegrees = 0;    // below: three anchors on one line
  double minCornerDegrees = 0;  // below: a spike

  static PlayabilityRules For(const GameplayConfig& config, double speed);
};

struct Violation {
  std::string what;
  std::vector<std::size_t> points;  // anchors whose removal may cure it
};

class Playability {
 public:
  // Every broken rule of a closed polygon. With localOnly, only the rules about neighbours
  // (linear in the anchor count) are checked.
  static std::vector<Violation> Find(const std::vector<Vec2>& anchors,
                                     const PlayabilityRules& rules, bool localOnly = false);

  // What is wrong with a level, as readable lines: too few anchors, numbers that are not
  // finite, a start anchor out of range, and every broken rule. Empty when playable.
  static std::vector<std::string> Problems(const std::vector<Vec2>& anchors, int point,
                                           const PlayabilityRules& rules);
};

}  // namespace leveldata
