#pragma once
// Animation state machines built in code: named states with a duration (seconds) and tracks
// evaluated at the state's normalized time (0..1), transitions on named triggers or
// conditions, end events and events at a normalized time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/callback_list.h"
#include "platform/animation_curve.h"
#include "platform/engine.h"

namespace platform {

class Animator;

struct AnimatorState {
  std::string name;
  float duration = 1.0f;  // seconds at speed 1; 0 ends at once
  bool loop = false;
  float speed = 1.0f;
  // Each gets the normalized time 0..1 (the cycle's time when looping).
  std::vector<std::function<void(float)>> tracks;
  struct TimedEvent {
    float normalizedTime;
    std::function<void()> fn;
  };
  std::vector<TimedEvent> events;
  // Entered when a non-looping state reaches its end (empty: stay on the last pose).
  std::string next;

  AnimatorState& AddTrack(std::function<void(float)> track);
  // A curve over the state's seconds (0..duration), its value handed to `apply`.
  AnimatorState& AddCurve(AnimationCurve curve, std::function<void(float)> apply);
  AnimatorState& AddEvent(float normalizedTime, std::function<void()> fn);
  AnimatorState& Then(std::string stateName);
};

class Animator : public Component {
 public:
  enum class UpdateMode { Normal, UnscaledTime };
  UpdateMode updateMode = UpdateMode::Normal;
  float speed = 1.0f;
  bool keepStateOnDisable = false;  // else enabling restarts the default state
  // Raised with the state's name when a non-looping state reaches its end (once per entry).
  core::CallbackList<const std::string&> onStateEnd;

  // The first state added is the default one.
  AnimatorState& AddState(const std::string& name, float duration, bool loop = false);
  AnimatorState* FindState(const std::string& name);
  bool HasState(const std::string& name) const { return states_.count(name) != 0; }
  // `from` empty = from any state. A condition (may be empty) must hold as well as the
  // trigger (may be empty; then the condition alone, checked every update).
  void AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                     std::function<bool(const Animator&)> condition = {});

  // Enters the state now (again from the start when it is the current one).
  void Play(const std::string& stateName, float normalizedTime = 0.0f);
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  void SetBool(const std::string& name, bool v) { bools_[name] = v; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const;

  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& name) const { return current_ == name; }
  float normalizedTime() const { return normalized_; }  // grows past 1 while looping

  void OnEnable() override;
  void Update() override;
  // Advances by `seconds` of the chosen clock (Update calls it with the frame's delta).
  void Advance(float seconds);

 private:
  struct Transition {
    std::string from, to, trigger;
    std::function<bool(const Animator&)> condition;
  };
  void Enter(const std::string& name, float normalizedTime);
  void Apply(const AnimatorState& s, float t) const;
  bool TryTransitions();

  std::map<std::string, std::unique_ptr<AnimatorState>> states_;
  std::string default_;
  std::vector<Transition> transitions_;
  std::map<std::string, bool> triggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::string current_;
  float normalized_ = 0.0f;
  bool ended_ = false;
  unsigned entries_ = 0;  // bumped on every Enter: callbacks that switch state end the step
  bool started_ = false;
};

}  // namespace platform
