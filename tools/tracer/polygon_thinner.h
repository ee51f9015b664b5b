#pragma once
// Thins a traced outline into a playable level polygon.
#include <cstddef>
#include <vector>

#include "level_data.h"

namespace tracer {

class PolygonThinner {
 public:
  // Drops anchors one at a time until the polygon keeps every rule and has at most
  // targetCount anchors. Each step removes, among the anchors involved in a broken rule (or
  // among all when none is broken), the one whose loss changes the shape least (smallest
  // triangle with its neighbours; the lowest index on a tie), so the result is repeatable.
  // May end below the target, or below three anchors when the shape cannot be made playable.
  static std::vector<Vec2> Thin(std::vector<Vec2> points, std::size_t targetCount,
                                const PlayabilityRules& rules);

  // Area of the triangle an anchor makes with its two neighbours.
  static double Significance(const std::vector<Vec2>& points, std::size_t i);
};

}  // namespace tracer
