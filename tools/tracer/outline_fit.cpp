/*
 * Compares a picture's opaque pixels with an anchor polygon by sampling both on a regular grid,
 * and searches for the picture size and centre that make them overlap best. Score is the measure
 * behind both searches: BestSize tries it over a range of sizes, and BestPlacement alternates
 * BestSize with small shifts of the centre. Protruding works apart from them, on silhouette grids.
 * Unusable sizes or fewer than three points give zero results instead of errors.
 */
#include "outline_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "silhouette_grid.h"

namespace tracer {

namespace {

// Sorted x where the polygon's edges cross the line y (even-odd rule).
void Crossings(const std::vector<Vec2>& p, double y, std::vector<double>& xs) {
  xs.clear();
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n];
    // An end exactly on the line counts as below it, so a corner shared by two edges is not
    // counted twice and the crossings stay even in number. Level edges are skipped too, which
    // keeps the division below from being by zero.
    if ((a.y <= y) == (b.y <= y)) continue;
    // The edge from (0, 0) to (4, 2) meets y = 0.5 at 0 + 0.5 / 2 * 4 = 1.
    xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
  }
  std::sort(xs.begin(), xs.end());
}

}  // namespace

double OutlineFit::Score(const PngImage& image, int alphaThreshold,
                         const std::vector<Vec2>& polygon, double pictureSize, Vec2 centre) {
  // Writing the size test as a negation also turns away NaN.
  if (image.width <= 0 || image.height <= 0 || polygon.size() < 3 || !(pictureSize > 0)) return 0;
  // The polygon may reach past the picture: measure over the square that holds both.
  double extent = pictureSize * 0.5 + std::max(std::abs(centre.x), std::abs(centre.y));
  for (Vec2 v : polygon) extent = std::max({extent, std::abs(v.x), std::abs(v.y)});
  constexpr int kGrid = 256;
  // With pictureSize 2 and centre (0.5, 0), and the polygon within that reach, extent is 1.5 and a
  // cell is 3 / 256, about 0.012 units.
  const double cell = 2 * extent / kGrid;
  std::vector<double> xs;
  long inter = 0, uni = 0;
  for (int j = 0; j < kGrid; ++j) {
    const double y = extent - (j + 0.5) * cell;
    Crossings(polygon, y, xs);
    std::size_t k = 0;
    bool inside = false;
    for (int i = 0; i < kGrid; ++i) {
      const double x = -extent + (i + 0.5) * cell;
      // x only grows along a row, so k never goes back and each crossing flips the state once.
      while (k < xs.size() && xs[k] <= x) {
        inside = !inside;
        ++k;
      }
      // The picture's pixel under this point, if it lies on the picture.
      bool opaque = false;
      // World y points up and picture rows run down, hence the opposite sign for v.
      const double u = (x - centre.x) / pictureSize + 0.5, v = 0.5 - (y - centre.y) / pictureSize;
      if (u >= 0 && u < 1 && v >= 0 && v < 1) {
        const int px = std::min(image.width - 1, static_cast<int>(u * image.width));
        const int py = std::min(image.height - 1, static_cast<int>(v * image.height));
        opaque = image.Alpha(px, py) > alphaThreshold;
      }
      inter += inside && opaque;
      uni += inside || opaque;
    }
  }
  return uni > 0 ? static_cast<double>(inter) / static_cast<double>(uni) : 0;
}

OutlineFit::Protrusion OutlineFit::Protruding(const PngImage& image, int alphaThreshold,
                                              const std::vector<Vec2>& polygon, double pictureSize,
                                              Vec2 centre) {
  if (image.width <= 0 || image.height <= 0 || polygon.size() < 3 || !(pictureSize > 0)) return {};
  double extent = pictureSize * 0.5 + std::max(std::abs(centre.x), std::abs(centre.y));
  for (Vec2 v : polygon) extent = std::max({extent, std::abs(v.x), std::abs(v.y)});
  // About a picture pixel per cell: the far point is found to within a pixel.
  const int cells = std::clamp(static_cast<int>(2 * extent / pictureSize * image.width), 64, 1024);
  const Silhouette mask = Silhouette::FromAlpha(image, alphaThreshold);
  const SilhouetteGrid grid(mask, pictureSize, centre, extent, cells);
  // Half the detail width, in pixels: 0.02 * 200 = 4 for a picture 200 wide.
  const int detail = static_cast<int>(std::lround(kDetailWidth / 2 * image.width));
  const SilhouetteGrid body(mask.Opened(detail), pictureSize, centre, extent, cells);
  return {grid.Measure(polygon).OutsideShare(), grid.FarthestOutside(polygon) / pictureSize,
          body.FarthestOutside(polygon) / pictureSize};
}

OutlineFit::Best OutlineFit::BestSize(const PngImage& image, int alphaThreshold,
                                      const std::vector<Vec2>& polygon, double minSize,
                                      double maxSize, Vec2 centre) {
  Best best;
  best.centre = centre;
  // An empty range returns size 0 and score 0 with the centre as given.
  if (!(maxSize >= minSize) || !(minSize > 0)) return best;
  auto scan = [&](double from, double to, int steps) {
    for (int s = 0; s <= steps; ++s) {
      const double size = from + (to - from) * s / steps;
      const double score = Score(image, alphaThreshold, polygon, size, centre);
      // Ties go to the larger picture: it shows more of itself.
      if (score > best.score + 1e-9 ||
          (std::abs(score - best.score) <= 1e-9 && size > best.pictureSize))
        best = {size, score, centre};
    }
  };
  scan(minSize, maxSize, 24);
  // One coarse step to each side of the winner is searched again, clipped to the range. For sizes
  // 2 to 4.4 the coarse step is 0.1 and the fine one 0.2 / 12, about 0.017.
  const double step = (maxSize - minSize) / 24;
  scan(std::max(minSize, best.pictureSize - step), std::min(maxSize, best.pictureSize + step), 12);
  return best;
}

OutlineFit::Best OutlineFit::BestPlacement(const PngImage& image, int alphaThreshold,
                                           const std::vector<Vec2>& polygon, double minSize,
                                           double maxSize, double maxShift) {
  // The smallest picture that still holds the polygon with its centre there.
  auto lowest = [&](Vec2 c) {
    double cover = 0;
    for (Vec2 p : polygon)
      cover = std::max({cover, 2 * std::abs(p.x - c.x), 2 * std::abs(p.y - c.y)});
    // Capping at maxSize keeps the range given to BestSize from being empty. A point at x = 3 with
    // the centre at x = 0.5 needs a side of at least 5.
    return std::min(maxSize, std::max(cover, minSize));
  };
  Best best = BestSize(image, alphaThreshold, polygon, lowest({}), maxSize);
  // Without any overlap there is no score to climb, so the centred result stands.
  if (!(maxShift > 0) || best.score <= 0) return best;
  // Size and place pull on each other: alternate a pattern search over the centre at a fixed
  // size with a fresh size search at the new centre, a few rounds.
  for (int round = 0; round < 3; ++round) {
    bool moved = false;
    // Five step sizes, each half the last: 0.16 down to 0.01 for a maxShift of 0.64.
    for (double step = maxShift / 4; step >= maxShift / 64; step /= 2) {
      bool improved = true;
      while (improved) {
        improved = false;
        for (const Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 1},
                             Vec2{1, -1}, Vec2{-1, 1}, Vec2{-1, -1}}) {
          const Vec2 c = best.centre + d * step;
          if (std::abs(c.x) > maxShift || std::abs(c.y) > maxShift) continue;
          // The size is fixed during the shifts, so a centre from which it would no longer hold
          // the polygon is skipped.
          if (best.pictureSize < lowest(c) - 1e-9) continue;
          const double score = Score(image, alphaThreshold, polygon, best.pictureSize, c);
          // The required gain also ends the loop: the score cannot pass 1, so it cannot rise by
          // this much forever.
          if (score > best.score + 1e-9) {
            best.centre = c;
            best.score = score;
            improved = moved = true;
          }
        }
      }
    }
    const Best sized =
        BestSize(image, alphaThreshold, polygon, lowest(best.centre), maxSize, best.centre);
    // The new scan may miss the current size between its samples and score lower, so it replaces
    // the result only when it is better. If the centre did not move either, another round would
    // repeat this one.
    if (sized.score > best.score + 1e-9) {
      best = sized;
    } else if (!moved) {
      break;
    }
  }
  return best;
}

}  // namespace tracer
