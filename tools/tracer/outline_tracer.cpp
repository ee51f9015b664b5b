/*
 * Turns a picture into a closed, counterclockwise polygon in picture units. Trace thresholds the
 * alpha into a mask, closes its gaps, keeps the largest part, walks the outer border, simplifies
 * it and passes the result through the corner filter. Simplification runs before the conversion to
 * picture units, because its tolerance is a distance in pixels. No state is kept between calls.
 */
#include "outline_tracer.h"

#include <algorithm>

#include "contour_tracer.h"
#include "douglas_peucker.h"
#include "extract_points_from_collider.h"
#include "silhouette.h"

namespace tracer {

Vec2 OutlineTracer::ToPicture(const PngImage& image, Vec2 pixel) {
  // Both axes divide by the longer side, so proportions survive and the shorter side spans less
  // than 1: in a 200x100 picture, pixel (200, 0) becomes (0.5, 0.25).
  const double side = std::max(image.width, image.height);
  return {(pixel.x - image.width / 2.0) / side, (image.height / 2.0 - pixel.y) / side};
}

Vec2 OutlineTracer::ToPixel(const PngImage& image, Vec2 picture) {
  const double side = std::max(image.width, image.height);
  return {picture.x * side + image.width / 2.0, image.height / 2.0 - picture.y * side};
}

// Shoelace sum: positive when the ring runs counterclockwise with y up, and 0 for an empty ring.
double OutlineTracer::SignedArea(const std::vector<Vec2>& ring) {
  double sum = 0;
  for (std::size_t i = 0; i < ring.size(); ++i) sum += Cross(ring[i], ring[(i + 1) % ring.size()]);
  return sum / 2;
}

std::vector<Vec2> OutlineTracer::ConvexHull(std::vector<Vec2> p) {
  std::sort(p.begin(), p.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  std::vector<Vec2> hull(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], p[i] - hull[k - 2]) <= 0) --k;
    hull[k++] = p[i];
  }
  // The second pass walks back over the sorted points; the bound t keeps it from popping the chain
  // built by the first pass.
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(hull[k - 1] - hull[k - 2], p[i - 1] - hull[k - 2]) <= 0) --k;
    hull[k++] = p[i - 1];
  }
  // The walk ends on the starting point again, so that duplicate is dropped.
  hull.resize(k - 1);
  return hull;  // counterclockwise
}

core::Result<std::vector<Vec2>> OutlineTracer::Trace(const PngImage& image,
                                                     const TraceSettings& settings,
                                                     const std::string& item) {
  Silhouette mask = Silhouette::FromAlpha(image, settings.alphaThreshold);
  if (mask.Count() == 0) return core::Fail(item + ": the picture has no opaque area");
  const Silhouette body = mask.Closed(settings.closeRadius).LargestComponent();
  const std::vector<Vec2> corners = ContourTracer::TraceOuter(body);
  const std::vector<Vec2> simple =
      DouglasPeucker::SimplifyClosed(corners, settings.simplifyTolerance);

  std::vector<Vec2> outline;
  outline.reserve(simple.size());
  for (Vec2 c : simple) outline.push_back(ToPicture(image, c));
  ExtractPointsFromCollider extract;
  extract.Strength = settings.strength;
  extract.Scale = 1;
  extract.OverrideBezierLine(outline);
  std::vector<Vec2> curve = std::move(extract.Curve);
  if (curve.size() < 3) {
    return core::Fail(item + ": the outline has only " + std::to_string(curve.size()) +
                      " corners (at least 3)");
  }
  if (SignedArea(curve) < 0) std::reverse(curve.begin(), curve.end());
  return curve;
}

}  // namespace tracer
