/*
 * Chooses which ZoneControl objects get a coin when the level starts. On level 0 it is the first
 * one found; on later levels CoinCount sets the number and LevelRandom's engine picks them. The
 * chosen anchors are traced when tracing is on.
 */
#include "economy/level_coins.h"

#include <cmath>
#include <random>
#include <vector>

#include "core/log.h"
#include "core/trace.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/level_random.h"
#include "levelplay/zone_control.h"
#include "levels/game_config.h"

int LevelCoins::CoinCount(int levelIndex, int count, float range) {
  if (count <= 0) return 0;
  if (levelIndex == 0) return 1;
  // With range 0.1, 25 checkpoints give 2 coins and 9 give none; the cap covers a range above 1.
  return std::min(count, static_cast<int>(std::floor(range * static_cast<float>(count))));
}

void LevelCoins::Start() {
  std::vector<ZoneControl*> points = engine().FindObjectsOfType<ZoneControl>(true);
  const float range = Config ? Config->CoinsRange : 0.1f;
  const int n = CoinCount(GameSheduler::CurrentLevel, static_cast<int>(points.size()), range);
  std::vector<int> anchors;
  if (GameSheduler::CurrentLevel == 0) {
    if (!points.empty()) {
      points.front()->SetCoin();
      anchors.push_back(points.front()->AnchorIndex);
    }
  } else {
    for (int i = 0; i < n; ++i) {
      // n is at most the starting size and one point leaves per pass, so size() - 1 cannot wrap
      // below zero and no point is picked twice.
      std::uniform_int_distribution<std::size_t> pick(0, points.size() - 1);
      const std::size_t k = pick(LevelRandom::Engine());
      points[k]->SetCoin();
      anchors.push_back(points[k]->AnchorIndex);
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(k));
      core::Log::Info("Set Coins");
    }
  }
  if (core::Trace::Enabled()) {
    std::string list = "[";
    for (std::size_t i = 0; i < anchors.size(); ++i)
      list += (i ? "," : "") + std::to_string(anchors[i]);
    list += "]";
    core::Trace::Emit("coins_placed", {{"count", static_cast<int>(anchors.size())},
                                       core::TraceField::Raw("anchors", list)});
  }
}
