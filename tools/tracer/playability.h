#pragma once
// The rules that make an anchor polygon playable at a given dot speed, and their check.
#include <cstddef>
#include <string>
#include <vector>

#include "gameplay_config.h"
#include "vec2.h"

namespace tracer {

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

}  // namespace tracer
