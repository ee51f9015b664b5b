#include "outline_refiner.h"

#include <cmath>

#include "outline_tracer.h"

namespace tracer {

double OutlineRefiner::Cost(const SilhouetteGrid& grid, const SilhouetteGrid& body,
                            const std::vector<Vec2>& anchors, const Options& options) {
  const SilhouetteGrid::Overlap o = grid.Measure(anchors);
  double cost = (1 - o.Score()) + options.outsideWeight * o.OutsideShare();
  if (options.reachWeight > 0) {
    cost += options.reachWeight * body.FarthestOutside(anchors, true) / options.pictureSize;
  }
  return cost;
}

std::vector<Vec2> OutlineRefiner::Refine(const SilhouetteGrid& grid, const SilhouetteGrid& body,
                                         std::vector<Vec2> anchors, const PlayabilityRules& rules,
                                         const Options& options) {
  if (anchors.size() < 3) return anchors;
  const double wound = OutlineTracer::SignedArea(anchors);
  // A little inside the rules, so rounding the anchors afterwards cannot break one.
  PlayabilityRules strict = rules;
  strict.minSegment += options.ruleMargin;
  strict.minAnchorGap += options.ruleMargin;
  strict.legClearance += options.ruleMargin;
  strict.minTurnDegrees += 50 * options.ruleMargin;
  strict.minCornerDegrees += 50 * options.ruleMargin;
  const std::size_t n = anchors.size();
  auto allowed = [&](const std::vector<Vec2>& p, std::size_t moved) {
    const Vec2 a = p[moved];
    if (options.boundsHalf > 0 && (std::abs(a.x - options.boundsCentre.x) > options.boundsHalf ||
                                   std::abs(a.y - options.boundsCentre.y) > options.boundsHalf)) {
      return false;
    }
    // The winding must not flip: the level's direction and start anchor rely on it.
    if ((OutlineTracer::SignedArea(p) > 0) != (wound > 0)) return false;
    if (options.keepConvex && OutlineTracer::ConvexHull(p).size() != p.size()) return false;
    // The thinned outline may sit right at a rule's edge somewhere: only what the move touches
    // (the anchor, its legs and its neighbours' corners) must keep the margin.
    for (const Violation& v : Playability::Find(p, strict)) {
      for (std::size_t i : v.points) {
        if (i == moved || i == (moved + 1) % n || i == (moved + n - 1) % n) return false;
      }
    }
    return Playability::Find(p, rules).empty();
  };
  if (!Playability::Find(anchors, rules).empty()) return anchors;  // nothing safe to start from

  const double diagonal = std::sqrt(0.5);
  const Vec2 directions[] = {{1, 0},
                             {-1, 0},
                             {0, 1},
                             {0, -1},
                             {diagonal, diagonal},
                             {diagonal, -diagonal},
                             {-diagonal, diagonal},
                             {-diagonal, -diagonal}};
  double cost = Cost(grid, body, anchors, options);
  std::vector<Vec2> candidate = anchors;
  for (double step = options.firstStep; step >= options.lastStep - 1e-12; step /= 2) {
    // Each pass visits every anchor once; a pass with no move ends this step size.
    for (int pass = 0; pass < 50; ++pass) {
      bool moved = false;
      for (std::size_t i = 0; i < anchors.size(); ++i) {
        double bestCost = cost;
        Vec2 bestAt = anchors[i];
        for (const Vec2 d : directions) {
          candidate[i] = anchors[i] + d * step;
          const double c = Cost(grid, body, candidate, options);
          if (c < bestCost - 1e-12 && allowed(candidate, i)) {
            bestCost = c;
            bestAt = candidate[i];
          }
        }
        candidate[i] = anchors[i] = bestAt;
        if (bestCost < cost) {
          cost = bestCost;
          moved = true;
        }
      }
      if (!moved) break;
    }
  }
  return anchors;
}

}  // namespace tracer
