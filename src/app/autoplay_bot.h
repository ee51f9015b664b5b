#pragma once
// The simulator's player: starts the dot and presses when the dot is deepest in the asked zone
// of the checkpoint ahead (closest to its centre while still inside that zone).
#include "levelplay/zones.h"
#include "scenes/gameplay_config.h"

namespace lumivo {

class AutoplayBot {
 public:
  AutoplayBot(Zones::ZonesType target, const scenes::GameplayConfig& config)
      : target_(target), config_(config) {}
  // Called after a frame: should the next frame carry a press? `nextDelta` is the scaled time
  // the next frame will move the dot by.
  bool WantsPress(double nextDelta) const;
  // The zone a dot at `distance` from a checkpoint's centre touches.
  Zones::ZonesType ZoneAt(float distance) const;

 private:
  Zones::ZonesType target_;
  scenes::GameplayConfig config_;
};

}  // namespace lumivo
