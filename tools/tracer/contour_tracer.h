#pragma once
// Outer boundary of a silhouette as a closed polygon through pixel corners.
#include <vector>

#include "level_data.h"
#include "silhouette.h"

namespace tracer {

class ContourTracer {
 public:
  // Walks the cracks between set and unset pixels around the first set pixel in scan order
  // (diagonal neighbours count as joined), clockwise on screen. Only corners are returned, in
  // pixel coordinates (y down). Empty when the mask has no set pixel.
  static std::vector<Vec2> TraceOuter(const Silhouette& mask);
};

}  // namespace tracer
