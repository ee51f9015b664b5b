#pragma once
// The checks a level must pass to be playable and winnable, beyond each field being well
// formed: a bounded number of anchors, coordinates where float positions still resolve the
// zones, a picture scale that draws, checkpoint zones apart from each other and no leg through
// another checkpoint's outer zone. The answer names the field, as the file checks do.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "levels/level_params.h"

class LevelPlayability {
 public:
  static constexpr std::size_t kMaxAnchors = 1000;
  // Float spacing at 2^14 is 1/512 unit, a fifth of the dot's travel per physics step; from
  // about 33,000 units the zones no longer catch the dot where they should.
  static constexpr float kMaxCoordinate = 16384.0f;
  static constexpr float kMinScale = 0.01f;
  static constexpr float kMaxScale = 10000.0f;

  struct Problem {
    std::string field;   // e.g. "anchors[4]"
    std::string reason;  // e.g. "its zones overlap those of anchors[2] (0.5 apart, at least 0.76)"
  };

  // Empty when the level can be played. `start` is the start anchor (it carries the finish,
  // not a checkpoint); `outerZoneRadius` is a checkpoint's outer (red) zone.
  static std::vector<Problem> Find(const std::vector<glm::vec2>& anchors, int start,
                                   const glm::vec3& scale, float outerZoneRadius,
                                   std::size_t maxProblems = 1);
};
