#pragma once
// The engine's clocks, read by components through engine().time().
#include <cstdint>

namespace platform {

struct Time {
  double time = 0;               // scaled game seconds since start
  double deltaTime = 0;          // scaled seconds of this frame (0 while timeScale is 0)
  double unscaledTime = 0;       // real seconds since start, as seen by frames
  double unscaledDeltaTime = 0;  // real seconds of this frame
  double realtimeSinceStartup = 0;
  double timeScale = 1;           // global time scale; windows hold it at 0
  double fixedDeltaTime = 0.005;  // physics step, seconds of game time
  double fixedTime = 0;           // game time at the current physics step
  double maximumDeltaTime = 0.1;  // a long frame never runs more game time than this
  int targetFrameRate = 60;       // requested frames per second
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;  // true while physics-step calls run (deltaTime reads the step)
};

}  // namespace platform
