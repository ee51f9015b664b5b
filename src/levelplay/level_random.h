#pragma once
// The random source of the level's cosmetic choices (particle sizes). Seeded by the simulator
// so its runs repeat exactly.
#include <random>

struct LevelRandom {
  static std::mt19937& Engine() {
    static std::mt19937 rng{12345u};
    return rng;
  }
  static void Seed(unsigned seed) { Engine().seed(seed); }
  static float Range(float min, float max) {
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(Engine());
  }
};
