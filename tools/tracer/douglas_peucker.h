#pragma once
// Douglas-Peucker simplification of a closed polygon.
#include <vector>

#include "level_data.h"

namespace tracer {

class DouglasPeucker {
 public:
  // Keeps the points that lie farther than tolerance from the simplified outline. The ring is
  // split at point 0 and the point farthest from it, so the result does not depend on where a
  // straight run happens to start. Point 0 is always kept.
  static std::vector<Vec2> SimplifyClosed(const std::vector<Vec2>& ring, double tolerance);
};

}  // namespace tracer
