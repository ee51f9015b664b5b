/*
 * Builds a parallel copy of a closed polygon. The anchor overload drops null points, reduces the
 * rest to 2D and hands them to the vector overload. That one shifts each leg sideways and lets
 * Intersection find where neighbouring shifted legs meet.
 */
#include "levelplay/generate_cross_lines.h"

#include "levelplay/bezier_point.h"

glm::vec2 GenerateCrossLines::Intersection(glm::vec2 A1, glm::vec2 A2, glm::vec2 B1, glm::vec2 B2,
                                           bool* parallel) {
  const float den = (A2.y - A1.y) * (B2.x - B1.x) - (A2.x - A1.x) * (B2.y - B1.y);
  if (parallel) *parallel = den == 0;
  if (den == 0) return glm::vec2(0.0f);
  const float u = ((A2.y - A1.y) * (A1.x - B1.x) - (A2.x - A1.x) * (A1.y - B1.y)) / den;
  return B1 + u * (B2 - B1);
}

std::vector<glm::vec3> GenerateCrossLines::CreateShiftedLine(
    const std::vector<BezierPoint*>& Positions, float Delta) {
  std::vector<glm::vec2> pts;
  pts.reserve(Positions.size());
  for (BezierPoint* p : Positions)
    if (p) pts.emplace_back(p->position());
  return CreateShiftedLine(pts, Delta);
}

std::vector<glm::vec3> GenerateCrossLines::CreateShiftedLine(const std::vector<glm::vec2>& P,
                                                             float Delta) {
  const std::size_t n = P.size();
  if (n < 3) return {};
  std::vector<glm::vec2> Q;
  Q.reserve(n + 4);
  // Two extra points in front and two behind close the ring without index wrapping: four corners
  // give eight points and seven legs.
  Q.push_back(P[n - 2]);
  Q.push_back(P[n - 1]);
  for (std::size_t i = 0; i < n; ++i) Q.push_back(P[i]);
  Q.push_back(P[0]);
  Q.push_back(P[1]);
  std::vector<glm::vec2> S;
  S.reserve(2 * Q.size());
  for (std::size_t j = 1; j < Q.size(); ++j) {
    const glm::vec2 d = Q[j] - Q[j - 1];
    glm::vec2 off(-d.y, d.x);
    const float len = glm::length(off);
    // Two equal neighbouring points make a leg of zero length, which must not be divided by.
    off = len > 0 ? off / len * Delta : glm::vec2(0.0f);
    S.push_back(Q[j] + off);
    S.push_back(Q[j - 1] + off);
  }
  std::vector<glm::vec3> out;
  out.reserve(n + 1);
  // With four corners s runs 0, 2, 4, 6, 8, giving five points; the ring starts and ends at the
  // last input corner.
  for (std::size_t s = 0; s + 3 < S.size() - 2; s += 2) {
    bool parallel = false;
    glm::vec2 corner = Intersection(S[s + 3], S[s + 2], S[s], S[s + 1], &parallel);
    // Two legs on one straight line share their shifted corner point.
    if (parallel) corner = S[s];
    out.emplace_back(corner, 0.0f);
  }
  return out;
}
