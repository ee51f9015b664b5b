#pragma once
// The video lock of main levels as the menu's lock computation asks it. The ad-lock
// controller (`LevelsAdsControl`, with the coins and videos) implements it and registers
// itself as `LevelAdsLock::current`; without one the menu skips the video locks.
#include "platform/ref.h"

class LevelObject;

class LevelAdsLock {
 public:
  virtual ~LevelAdsLock() = default;
  // Puts the tile into its video-locked state when the controller says so.
  virtual void LockLevel(LevelObject& tile) = 0;
  virtual bool isUnlockedLevel(const LevelObject& tile) const = 0;

  // Set by the ad-lock controller (LevelsAdsControl) while it lives.
  static LevelAdsLock* current;
};

// The window a video-locked tile opens; the ad-level window implements it.
class IAdLevelWindow {
 public:
  virtual ~IAdLevelWindow() = default;
  virtual void SetLevelObject(LevelObject* tile) = 0;
};
