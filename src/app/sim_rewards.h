#pragma once
// What `lumivo sim` and `lumivo shot` do in the result windows when asked to: take the
// continue offer, replay (and take the energy window's video when energy runs out), go home
// after a win and take the offer to double the coins. Each action is one press of the
// window's button, made when the window is open and nothing else is playing.
namespace lumivo {

struct SimWindowActions {
  bool takeContinue = false;  // --continue
  int replays = 0;            // --replay N
  bool watchEnergy = false;   // --watch-energy
  bool home = false;          // --home
  bool takeDouble = false;    // --double
  bool any() const { return takeContinue || replays > 0 || home || takeDouble; }
};

class SimRewardFlow {
 public:
  explicit SimRewardFlow(const SimWindowActions& actions) : actions_(actions) {}
  // Called after each frame; true when it pressed something (or waits for what it pressed), so
  // the run goes on.
  bool Act();

 private:
  SimWindowActions actions_;
  int replaysDone_ = 0;
  bool doubleAsked_ = false;
  bool homeAsked_ = false;
};

}  // namespace lumivo
