#pragma once
// The catalog of main levels and the keeper of their stars. One persistent instance: a later
// copy removes itself at creation. A level's index (its place after the reordering at
// creation) is its identity everywhere, including the progress key.
#include <string>
#include <vector>

#include "levels/level_params.h"
#include "levels/levels_order.h"
#include "platform/engine.h"

class PellmarLevel : public platform::Component {
 public:
  static platform::Ref<PellmarLevel> instance;
  static constexpr const char* ProgressKey = "PellmarLevel.Progress.";

  std::vector<LevelParams> Levels;
  platform::Ref<LevelsOrder> LevelsOrderManager;
  bool SortWithPointCount = true;

  void Awake() override;

  int GetProgress(int index) const;
  // Stars of the first level with that exact name; -1 when none has it.
  int GetProgress(const std::string& name) const;
  // Keeps the best result: an equal or lower value writes nothing.
  void SetProgress(int index, int stars);
  LevelParams GetLevelParams(int index) const;
  const std::vector<LevelParams>& GetLevels() const { return Levels; }
  int GetLevelCount() const { return static_cast<int>(Levels.size()); }

  // Levels with stars; 0 without a catalog.
  static int GetCompleteLevels();
  // Every level has stars (true for an empty catalog); false without a catalog.
  static bool GetFinishGame();

 private:
  void ApplyOrder(const std::vector<std::string>& order);
  void SortByPointCount();
  void LoadProgress();
  bool ValidIndex(int index) const;
};
