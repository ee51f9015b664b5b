#pragma once
// The game in the background: when the app goes to the background or its window loses focus
// while the dot runs, the pause window opens (it holds game time at 0), so nothing is lost and
// the player carries on from the pause window on return.
#include "platform/engine.h"

class PauseOnFocusLoss : public platform::Component {
 public:
  void OnApplicationPause(bool paused) override {
    if (paused) PauseRun();
  }
  void OnApplicationFocus(bool focused) override {
    if (!focused) PauseRun();
  }
  // Opens the pause window when a run is under way and no window is up; answers whether it did.
  bool PauseRun();
};
