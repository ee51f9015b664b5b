#pragma once
// What a rewarded video grants. The numbers are the ones stored, traced and logged, so they
// never change; a new kind takes the next free number.
enum class RewardKind : int {
  Continue = 0,          // the lose window: the dot respawns before the missed checkpoint
  Energy = 1,            // the energy window: energy units
  VideoLockedLevel = 2,  // the menu: the level behind the video opens
  Boost = 3,             // the boost button: the charge fills at once
  StarInWin = 4,         // the win window: one more star
  StarInLevelStart = 5,  // the level start window: one more star
  Skin = 6,              // the skins screen: the skin shown is unlocked
  DoubledCoins = 7,      // on the way home: the run's coins doubled
};

constexpr int RewardNumber(RewardKind kind) { return static_cast<int>(kind); }
