#pragma once
// `sim --away T1,T2,...`: at those game times the window loses focus and the app goes to the
// background for a second of real time, then comes back and the player taps Resume, as a
// player answering a call would.
#include <cstddef>
#include <vector>

#include "platform/engine.h"

namespace lumivo {

class SimAway {
 public:
  explicit SimAway(std::vector<double> at) : at_(std::move(at)) {}
  // After every frame: leaves, and a second later comes back.
  void AfterFrame(platform::Engine& engine, double frameSeconds);

 private:
  std::vector<double> at_;
  std::size_t next_ = 0;
  double awayFor_ = -1;  // real seconds left in the background, -1 while present
};

}  // namespace lumivo
