#pragma once
// The offset ring of a closed polygon: every corner shifted by Delta along both adjacent
// sides' normals (to the left of travel for a positive Delta), first corner repeated last.
#include <vector>

#include <glm/glm.hpp>

class BezierPoint;

class GenerateCrossLines {
 public:
  static std::vector<glm::vec3> CreateShiftedLine(const std::vector<BezierPoint*>& Positions,
                                                  float Delta);
  static std::vector<glm::vec3> CreateShiftedLine(const std::vector<glm::vec2>& Positions,
                                                  float Delta);
  // Where the line A1->A2 meets the line B1->B2; parallel lines give the zero point.
  static glm::vec2 Intersection(glm::vec2 A1, glm::vec2 A2, glm::vec2 B1, glm::vec2 B2,
                                bool* parallel = nullptr);
};
