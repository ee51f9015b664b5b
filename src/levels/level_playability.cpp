/*
 * Looks for reasons why a level's layout could not be played and describes them in words. Find
 * first checks the anchor count, then the scale and coordinates, and only if those are fine
 * compares checkpoints with each other and with the legs of the closed path. The later checks use
 * distances in double precision. Looping stops once maxProblems entries have been collected.
 */
#include "levels/level_playability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Six significant digits keep messages short: 0.5 stays "0.5" and 1234567 becomes "1.23457e+06".
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

std::string AnchorField(std::size_t i) { return "anchors[" + std::to_string(i) + "]"; }

// In double: the coordinates may be far from the origin, where float products lose the gap.
double DistanceToLeg(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
  const glm::dvec2 ab = b - a;
  const double len2 = glm::dot(ab, ab);
  // t is the place along the leg nearest to p, clamped so that points beyond an end are measured
  // to that end. For p (5, 4) and a leg from (0, 0) to (2, 0), 10 / 4 = 2.5 becomes 1, and the
  // distance to (2, 0) is 5. A leg of zero length uses t = 0, which avoids dividing by zero.
  const double t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  return glm::length(p - (a + ab * t));
}

}  // namespace

std::vector<LevelPlayability::Problem> LevelPlayability::Find(const std::vector<glm::vec2>& anchors,
                                                              int start, const glm::vec3& scale,
                                                              float outerZoneRadius,
                                                              std::size_t maxProblems) {
  std::vector<Problem> out;
  auto full = [&] { return out.size() >= maxProblems; };
  const std::size_t n = anchors.size();
  // Returns at once, because the checks below compare anchors pairwise and their cost grows with
  // the square of the count.
  if (n > kMaxAnchors) {
    out.push_back(
        {"anchors", std::to_string(n) + " anchors (at most " + std::to_string(kMaxAnchors) + ")"});
    return out;
  }
  for (int i = 0; i < 3 && !full(); ++i) {
    const float s = scale[i];
    // The negated form also reports a NaN scale, which would slip through two separate "too small"
    // and "too large" tests.
    if (!(s >= kMinScale && s <= kMaxScale))
      out.push_back({"scale[" + std::to_string(i) + "]",
                     Number(s) + " is outside " + Number(kMinScale) + " to " + Number(kMaxScale)});
  }
  for (std::size_t i = 0; i < n && !full(); ++i) {
    const glm::vec2 a = anchors[i];
    if (std::abs(a.x) > kMaxCoordinate || std::abs(a.y) > kMaxCoordinate)
      out.push_back({AnchorField(i), "[" + Number(a.x) + ", " + Number(a.y) + "] is past " +
                                         Number(kMaxCoordinate) +
                                         " units from the origin, where zones stop working"});
  }
  // Distances mean little with bad coordinates, so these problems are reported alone.
  if (!out.empty()) return out;

  const double radius = outerZoneRadius;
  // The start anchor is not a checkpoint and is exempt from both checks below. A start outside the
  // list exempts none.
  auto isCheckpoint = [&](std::size_t i) { return static_cast<int>(i) != start; };
  // Two checkpoints whose outer zones meet: a press would count for the wrong one.
  for (std::size_t j = 0; j < n && !full(); ++j) {
    if (!isCheckpoint(j)) continue;
    // Only earlier anchors are compared, so a pair is reported once, under the later one.
    for (std::size_t i = 0; i < j && !full(); ++i) {
      if (!isCheckpoint(i)) continue;
      const double d = glm::length(glm::dvec2(anchors[j]) - glm::dvec2(anchors[i]));
      // Zones that just touch are allowed: with radius 1, a distance of 2 passes and 1.9 is
      // reported.
      if (d < 2 * radius)
        out.push_back({AnchorField(j), "its zones overlap those of " + AnchorField(i) + " (" +
                                           Number(d) + " apart, at least " + Number(2 * radius) +
                                           ")"});
    }
  }
  // A leg through a checkpoint it does not end at: the dot enters that checkpoint's zones
  // and leaves them untapped, which loses the run.
  for (std::size_t i = 0; i < n && !full(); ++i) {
    // Wraps round to close the path: with four anchors, the leg from 3 ends at 0.
    const std::size_t j = (i + 1) % n;
    for (std::size_t k = 0; k < n && !full(); ++k) {
      // The leg's own ends are skipped, as their distance to it is 0. A checkpoint can be reported
      // several times, once for each leg that passes too near.
      if (k == i || k == j || !isCheckpoint(k)) continue;
      const double d = DistanceToLeg(anchors[k], anchors[i], anchors[j]);
      if (d < radius)
        out.push_back({AnchorField(k), "the leg " + AnchorField(i) + " to " + AnchorField(j) +
                                           " passes " + Number(d) +
                                           " from it, through its outer zone (radius " +
                                           Number(radius) + ")"});
    }
  }
  return out;
}
