/*
 * Removes anchors from a polygon one by one until the rules hold and the count fits. Each round
 * marks candidates, from the shortest undersized leg, from broken rules or from the whole polygon,
 * and erases the least significant of them. Everything is measured again afterwards, since a
 * removal joins two legs into a new one.
 */
#include "polygon_thinner.h"

#include <cmath>
#include <limits>

namespace tracer {
namespace {

// Returns points.size() when nothing is marked; Thin marks at least one anchor before calling.
std::size_t LeastSignificant(const std::vector<Vec2>& points, const std::vector<bool>& candidate) {
  std::size_t best = points.size();
  double bestArea = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!candidate[i]) continue;
    const double area = PolygonThinner::Significance(points, i);
    if (area < bestArea) {
      bestArea = area;
      best = i;
    }
  }
  return best;
}

}  // namespace

double PolygonThinner::Significance(const std::vector<Vec2>& p, std::size_t i) {
  const std::size_t n = p.size();
  const Vec2 a = p[(i + n - 1) % n];
  const Vec2 b = p[(i + 1) % n];
  // The cross product is twice the triangle's area: an anchor at (2, 1) between (0, 0) and (4, 0)
  // scores 4 / 2 = 2, and a collinear one scores 0.
  return std::abs(Cross(a - p[i], b - p[i])) / 2;
}

std::vector<Vec2> PolygonThinner::Thin(std::vector<Vec2> points, std::size_t targetCount,
                                       const PlayabilityRules& rules) {
  while (points.size() >= 3) {
    const std::size_t n = points.size();
    std::vector<bool> candidate(n, false);
    // The shortest leg first, losing its less significant end: the anchors spread evenly
    // along the outline instead of crowding into its curviest parts.
    std::size_t shortest = n;
    // Starting from the limit means only legs below it qualify; shortest stays n when there are
    // none.
    double shortestLen = rules.minSegment;
    for (std::size_t i = 0; i < n; ++i) {
      const double len = Distance(points[i], points[(i + 1) % n]);
      if (len < shortestLen) {
        shortestLen = len;
        shortest = i;
      }
    }
    if (shortest < n) {
      candidate[shortest] = true;
      candidate[(shortest + 1) % n] = true;
    } else {
      // The neighbour rules are cheap; the pairwise ones run once those hold.
      auto broken = Playability::Find(points, rules, true);
      if (broken.empty()) broken = Playability::Find(points, rules, false);
      if (broken.empty()) {
        // The target counts only once no rule is broken, so a polygon already below it can still
        // lose anchors.
        if (n <= targetCount) break;
        candidate.assign(n, true);
      }
      for (const auto& v : broken) {
        for (std::size_t i : v.points) candidate[i] = true;
      }
    }
    points.erase(points.begin() + std::ptrdiff_t(LeastSignificant(points, candidate)));
  }
  return points;
}

}  // namespace tracer
