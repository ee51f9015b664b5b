/*
 * Thins a closed ring by splitting it into two open chains at point 0 and its farthest point, then
 * marking the points each chain needs in one shared flag vector. The result is collected from the
 * flags in ring order, so the order in which spans are handled does not matter.
 */
#include "douglas_peucker.h"

namespace tracer {
namespace {

void Simplify(const std::vector<Vec2>& pts, std::size_t first, std::size_t last, double tolerance,
              std::vector<bool>& keep) {
  // Explicit stack: outlines of big pictures have thousands of corners.
  std::vector<std::pair<std::size_t, std::size_t>> spans{{first, last}};
  while (!spans.empty()) {
    auto [a, b] = spans.back();
    spans.pop_back();
    if (b <= a + 1) continue;
    double worst = -1;
    std::size_t worstAt = a;
    for (std::size_t i = a + 1; i < b; ++i) {
      // Only b can equal n, and the modulo turns that into point 0, which closes the ring without
      // a copied point.
      const double d = DistanceToSegment(pts[i], pts[a], pts[b % pts.size()]);
      // Starting from -1 lets the first inner point win even at distance 0.
      if (d > worst) {
        worst = d;
        worstAt = i;
      }
    }
    if (worst > tolerance) {
      keep[worstAt] = true;
      spans.push_back({worstAt, b});
      spans.push_back({a, worstAt});
    }
  }
}

}  // namespace

std::vector<Vec2> DouglasPeucker::SimplifyClosed(const std::vector<Vec2>& ring, double tolerance) {
  const std::size_t n = ring.size();
  if (n <= 3) return ring;
  std::size_t far = 0;
  double farDist = -1;
  for (std::size_t i = 1; i < n; ++i) {
    const double d = Distance(ring[0], ring[i]);
    if (d > farDist) {
      farDist = d;
      far = i;
    }
  }
  std::vector<bool> keep(n, false);
  keep[0] = true;
  keep[far] = true;
  Simplify(ring, 0, far, tolerance, keep);
  Simplify(ring, far, n, tolerance, keep);  // index n stands for point 0 again
  std::vector<Vec2> out;
  for (std::size_t i = 0; i < n; ++i) {
    if (keep[i]) out.push_back(ring[i]);
  }
  return out;
}

}  // namespace tracer
