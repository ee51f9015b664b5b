#pragma once
// Turns the score into the score share and the stars, and the distance travelled into the way
// share shown on the HUD and the mini-map.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"

class MainMiniMap;

class ProgressControl : public platform::Component {
 public:
  float Points = 0;
  int MaxPoints = 0;
  float Progress = 0;
  float CurrentWay = 0;
  float ProgressWayMax = 0;
  float ProgressWay = 0;
  int valuesCount = 0;
  float sum = 0;
  float average = 0;
  // Three ascending star thresholds each; the old scoring uses its own table.
  std::vector<float> RateDiapozone{0.3f, 0.6f, 0.9f};
  std::vector<float> OldRateDiapozone{0.3f, 0.6f, 0.9f};
  glm::vec3 projection{0.0f};
  ::MainMiniMap* MainMiniMap = nullptr;

  void Start() override;

  void SetMaxPoints(int Count);
  void SetPoints(float Count);
  void ProgressInPercent();
  void SetWayProgress(float Var);
  void DecrementProgress(float Var);
  glm::vec3 GetWayPoint(const glm::vec3& PreviousPoint, const glm::vec3& NextPoint,
                        const glm::vec3& CurrentPoint);
  void SetMaxWayProgress(float Var) { ProgressWayMax = Var; }
  float GetProgressInPercent() const { return Progress; }
  float GetProgressWayInPercent() const { return ProgressWay; }
  int GetStarForLevel() const;

  // The table in use: the old scoring's when the level was built with it.
  std::vector<float>& Rates() { return useOld_ ? OldRateDiapozone : RateDiapozone; }

  static int StarsFor(float share, const std::vector<float>& rates);

 private:
  void TellMiniMap();
  bool useOld_ = false;
};
