/*
 * Picks the checkpoints that carry a coin, drawing from the shared level random source so that a
 * fixed seed repeats the choice. Level index 0 bypasses the draw and uses the first checkpoint
 * found.
 */
#include "levelplay/level_coins.h"

#include <cmath>
#include <random>
#include <vector>

#include "core/log.h"
#include "core/trace.h"
#include "levelplay/game_sheduler.h"
#include "levelplay/level_random.h"
#include "levelplay/zone_control.h"

void LevelCoins::Start() {
  std::vector<ZoneControl*> candidates = engine().FindObjectsOfType<ZoneControl>(false);
  if (candidates.empty()) return;
  if (GameSheduler::CurrentLevel == 0) {
    candidates.front()->SetCoin();
    placed_ = 1;
  }
  // Rounds down: a CoinsRange of 0.25 with 10 checkpoints gives 2 coins.
  const int count = static_cast<int>(std::floor(Config.CoinsRange * static_cast<float>(candidates.size())));
  for (int i = 0; i < count && !candidates.empty() && GameSheduler::CurrentLevel != 0; ++i) {
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    const std::size_t k = pick(LevelRandom::Engine());
    candidates[k]->SetCoin();
    // Removing the chosen checkpoint keeps it from being drawn twice.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    ++placed_;
    core::Log::Info("Set Coins");
  }
  if (core::Trace::Enabled()) core::Trace::Emit("coins_placed", {{"count", placed_}});
}
