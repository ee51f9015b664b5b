#pragma once
// The extra packs and the stars earned on their levels, stored by level name. Every pack is
// open; stars only grow. The first keeper registered is the one the game uses.
#include <string>
#include <vector>

#include "levels/purchase_level.h"
#include "platform/engine.h"

class PurchaseLevelKeeper : public platform::Component {
 public:
  static platform::Ref<PurchaseLevelKeeper> instance;
  static constexpr const char* ProgressKey = "PurchaseLevelKeeper.Progress.";

  std::vector<PurchaseLevel> PurchaseLevels;

  void Awake() override;

  // Keeps the best result; nothing without a keeper.
  static void SetProgress(const std::string& name, int stars);
  // Every extra level gets 3 stars, stored and in memory.
  static void OpenAll();
  // A copy of the first level with that name; an all-zero record when none has it.
  LevelParams GetLevelParams(const std::string& name) const;
  // The keeper's own list; empty without a keeper.
  static const std::vector<PurchaseLevel>& GetLevels();
  static const std::vector<PurchaseLevel>& GetBlocks() { return GetLevels(); }
  int GetGroupIndexByLevelName(const std::string& name) const;
  int GetLevelIndexByLevelName(const std::string& name) const;
  // The level list of the first pack with that name; empty when none has it.
  static std::vector<LevelParams> GetLevelsByBlockName(const std::string& blockName);

 private:
  void LoadProgress();
};
