/*
 * Keeps two ratios: points against MaxPoints, turned into stars through a threshold list, and way
 * run against ProgressWayMax, passed to the minimap whenever SetWayProgress or DecrementProgress
 * changes it. MaxPoints has to be above zero before a points ratio is taken.
 */
#include "levelplay/progress_control.h"

#include <algorithm>

#include "levelplay/game_sheduler.h"
#include "levelplay/player_movement.h"
#include "minimap/main_mini_map.h"

void ProgressControl::Start() { useOld_ = GameSheduler::OldScoreSystemStatic; }

void ProgressControl::SetMaxPoints(int Count) {
  if (Count >= 0) MaxPoints = Count;
}

void ProgressControl::SetPoints(float Count) {
  if (Count >= 0) {
    Points = Count;
    Progress = Count / static_cast<float>(MaxPoints);
  } else {
    // A negative Count keeps the stored points and only recomputes the ratio.
    Progress = Points / static_cast<float>(MaxPoints);
  }
}

void ProgressControl::ProgressInPercent() { Progress = Points / static_cast<float>(MaxPoints); }

void ProgressControl::SetWayProgress(float Var) {
  if (Var > 0 && Var < 6 && GameSheduler::CurrentLevel == 0) {
    valuesCount += 1;
    sum += Var;
    average = sum / static_cast<float>(valuesCount);
    // At CurrentLevel 0, a step more than 0.05 above the running average counts 1.8 times: after
    // steps of 1 and 1, a step of 2 brings the average to 1.33 and is added as 3.6.
    if (average + 0.05f < Var) Var *= 1.8f;
  }
  CurrentWay += Var;
  ProgressWay = ProgressWayMax > 0 ? std::clamp(CurrentWay / ProgressWayMax, 0.0f, 1.0f) : 0.0f;
  if (ProgressWay >= 0.98f) ProgressWay = 1;
  TellMiniMap();
}

void ProgressControl::DecrementProgress(float Var) {
  CurrentWay -= Var;
  ProgressWay = ProgressWayMax > 0 ? std::clamp(CurrentWay / ProgressWayMax, 0.0f, 1.0f) : 0.0f;
  TellMiniMap();
}

void ProgressControl::TellMiniMap() {
  if (MainMiniMap) MainMiniMap->Progress = ProgressWay;
}

glm::vec3 ProgressControl::GetWayPoint(const glm::vec3& PreviousPoint, const glm::vec3& NextPoint,
                                       const glm::vec3& CurrentPoint) {
  const glm::vec3 leg = NextPoint - PreviousPoint;
  const float len2 = glm::dot(leg, leg);
  // Drops the point at a right angle onto the leg: for (0,0) to (4,0), the point (1,2) gives
  // (1,0). A leg without length would divide by zero.
  projection =
      len2 > 0 ? leg * (glm::dot(CurrentPoint - PreviousPoint, leg) / len2) : glm::vec3(0.0f);
  return PlayerMovement::GetPreviousPoint() + projection;
}

int ProgressControl::StarsFor(float P, const std::vector<float>& R) {
  const std::size_t n = R.size();
  // With thresholds 0.3, 0.6 and 0.9, a ratio of 0.2 or 0.5 gives 1 star, 0.7 gives 2 and 0.95
  // gives 3. An empty list gives -1.
  for (std::size_t i = 0; i < n; ++i) {
    if (i == n - 1) {
      if (P >= R[i]) return static_cast<int>(i) + 1;
    } else if (P > R[i] && P <= R[i + 1]) {
      return static_cast<int>(i) + 1;
    }
    if (i == 0 && P <= R[0]) return 1;
  }
  return -1;
}

int ProgressControl::GetStarForLevel() const {
  return StarsFor(Progress, useOld_ ? OldRateDiapozone : RateDiapozone);
}
