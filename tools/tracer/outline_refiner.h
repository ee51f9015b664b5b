#pragma once
// Moves a thinned outline's anchors (their count kept) so the outline follows its picture
// more closely: a few anchors cut across a round picture's sides when they sit on its edge,
// and moved outward a little they hold the whole picture with little empty space.
#include <vector>

#include "level_data.h"
#include "silhouette_grid.h"

namespace tracer {

class OutlineRefiner {
 public:
  struct Options {
    // Weight of the share of the picture outside the outline against the overlap: above 0,
    // a picture sticking out costs more than empty space inside the outline.
    double outsideWeight = 1.0;
    // Weight of the body's farthest reach past the outline, as a share of pictureSize: a
    // leaf or a stem is little area but shows plainly.
    double reachWeight = 0;
    double pictureSize = 1;
    double firstStep = 0.4;  // world units; halved down to lastStep
    double lastStep = 0.02;
    bool keepConvex = false;
    // Moved anchors keep this much inside the length rules (and 50 times it, in degrees,
    // inside the angle rules), so rounding them to thousandths breaks none.
    double ruleMargin = 0.005;
    Vec2 boundsCentre;      // every anchor stays in the square of half-side boundsHalf here
    double boundsHalf = 0;  // 0: no bound
  };

  // What the refiner minimises: (1 - overlap) + outsideWeight * share outside + reachWeight *
  // the body's reach (measured on `body`, the picture without its thin strokes).
  static double Cost(const SilhouetteGrid& grid, const SilhouetteGrid& body,
                     const std::vector<Vec2>& anchors, const Options& options);

  // A pattern search over the anchors, one at a time, in eight directions: a move is kept when
  // it lowers the cost and the outline stays playable (and convex when asked). Deterministic.
  static std::vector<Vec2> Refine(const SilhouetteGrid& grid, const SilhouetteGrid& body,
                                  std::vector<Vec2> anchors, const PlayabilityRules& rules,
                                  const Options& options);
};

}  // namespace tracer
