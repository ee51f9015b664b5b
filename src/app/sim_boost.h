#pragma once
// `sim --boost T1,T2,...` and `--autoplay-boost`: the boost button pressed at those game times,
// or by the bot as soon as it is charged. A press does what the player's would: the video while
// the film camera shows, the speed run once charged, nothing while the button is greyed out.
#include <cstddef>
#include <vector>

namespace lumivo {

class SimBoost {
 public:
  SimBoost(std::vector<double> at, bool bot) : at_(std::move(at)), bot_(bot) {}
  // Before a frame that starts at game time `t` and moves it by `delta`.
  void BeforeFrame(double t, double delta);
  // One press of the boost button; answers what it did ("speed_run", "video", "unusable",
  // "ignored", or "none" without a boost in the scene) and reports it as a "boost" event.
  static const char* Press();
  // The bot's press: made only when the boost is charged during a run; true when it pressed.
  static bool PressWhenCharged();

 private:
  static bool BotWants();
  std::vector<double> at_;
  std::size_t next_ = 0;
  bool bot_ = false;
};

}  // namespace lumivo
