/*
 * Runs one current state at a time and feeds its normalized time to the tracks. Each Advance tries
 * the transitions first, then moves time on, applies the pose, fires the events passed and finally
 * handles the end of a non-looping state. Tracks, events and end handlers may switch state
 * themselves; Enter bumps entries_, and Advance compares it after each of these stages to abandon
 * a step that belongs to a state already left.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"

namespace platform {

AnimatorState& AnimatorState::AddTrack(std::function<void(float)> track) {
  tracks.push_back(std::move(track));
  return *this;
}

AnimatorState& AnimatorState::AddCurve(AnimationCurve curve, std::function<void(float)> apply) {
  // Copied now, so this curve keeps its time span even if the state's duration changes later.
  const float d = duration;
  tracks.push_back([curve = std::move(curve), apply = std::move(apply), d](float t) {
    if (apply) apply(curve.Evaluate(t * d));
  });
  return *this;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::function<void()> fn) {
  events.push_back({normalizedTime, std::move(fn)});
  return *this;
}

AnimatorState& AnimatorState::Then(std::string stateName) {
  next = std::move(stateName);
  return *this;
}

AnimatorState& Animator::AddState(const std::string& name, float duration, bool loop) {
  auto& slot = states_[name];
  // Adding a known name again updates its duration and loop flag but keeps its tracks, events and
  // follow-up state. The heap allocation keeps returned references valid as the map grows.
  if (!slot) slot = std::make_unique<AnimatorState>();
  slot->name = name;
  slot->duration = std::max(0.0f, duration);
  slot->loop = loop;
  if (default_.empty()) default_ = name;
  return *slot;
}

AnimatorState* Animator::FindState(const std::string& name) {
  auto it = states_.find(name);
  return it == states_.end() ? nullptr : it->second.get();
}

void Animator::AddTransition(const std::string& from, const std::string& to,
                             const std::string& trigger,
                             std::function<bool(const Animator&)> condition) {
  transitions_.push_back({from, to, trigger, std::move(condition)});
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Animator::Apply(const AnimatorState& s, float t) const {
  for (auto& track : s.tracks)
    if (track) track(t);
}

void Animator::Enter(const std::string& name, float normalizedTime) {
  ++entries_;
  current_ = name;
  normalized_ = std::max(0.0f, normalizedTime);
  ended_ = false;
  started_ = false;  // events at the entry time fire on the first step
  const AnimatorState& s = *states_.at(name);
  // The pose is applied on entry, without waiting for a step. A start at 2.25 shows 0.25 when
  // looping and 1 otherwise.
  Apply(s, s.loop ? normalized_ - std::floor(normalized_) : std::min(normalized_, 1.0f));
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  if (!HasState(stateName)) {
    core::Log::Warning("Animator on '" + (gameObject() ? gameObject()->name() : std::string()) +
                       "': no state '" + stateName + "'");
    return;
  }
  Enter(stateName, normalizedTime);
}

void Animator::OnEnable() {
  if ((!keepStateOnDisable || current_.empty()) && !default_.empty()) Enter(default_, 0.0f);
}

bool Animator::TryTransitions() {
  // The first match in the order added wins, and at most one is taken per call. A trigger whose
  // condition fails stays set for later calls.
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
    if (t.trigger.empty() && !t.condition) continue;
    if (t.condition && !t.condition(*this)) continue;
    if (!HasState(t.to)) continue;
    if (!t.trigger.empty()) ResetTrigger(t.trigger);  // a trigger is used up by its transition
    Enter(t.to, 0.0f);
    return true;
  }
  return false;
}

void Animator::Update() {
  const Time& clock = time();
  const double dt =
      updateMode == UpdateMode::UnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
  Advance(static_cast<float>(dt));
}

void Animator::Advance(float seconds) {
  if (current_.empty() && !default_.empty()) Enter(default_, 0.0f);
  if (current_.empty()) return;
  TryTransitions();
  const unsigned entry = entries_;
  AnimatorState* s = FindState(current_);
  if (!s) return;
  // Starting slightly earlier on the first step lets an event exactly at the entry time, such as
  // 0, pass the strict "at > before" test.
  const float before = started_ ? normalized_ : normalized_ - 1e-6f;
  started_ = true;
  if (ended_) return;
  const float rate = speed * s->speed;
  // Half a second at rate 2 in a 4-second state gives 0.25. A negative rate is clamped below, so
  // time stands still rather than running backwards.
  const float step = s->duration > 0 ? seconds * rate / s->duration : 1.0f;
  float now = normalized_ + std::max(0.0f, step);
  if (!s->loop) now = std::min(now, 1.0f);
  normalized_ = now;
  Apply(*s, s->loop ? now - std::floor(now) : now);
  if (entries_ != entry) return;
  // Events whose time (in any cycle passed) lies in (before, now].
  const std::vector<AnimatorState::TimedEvent> events = s->events;
  // Going from 0.9 to 2.2 with an event at 0.5 tests 0.5, 1.5 and 2.5, and fires only for 1.5. The
  // guard limits one step to 64 cycles.
  for (int cycle = std::max(0, static_cast<int>(std::floor(before))), guard = 0;
       cycle <= static_cast<int>(std::floor(now)) && guard < 64; ++cycle, ++guard) {
    for (const auto& e : events) {
      const float at = static_cast<float>(cycle) + e.normalizedTime;
      if (at > before && at <= now && e.fn) {
        e.fn();
        if (entries_ != entry) return;
      }
    }
    if (!s->loop) break;
  }
  if (!s->loop && now >= 1.0f) {
    // Set before raising, so a nested Advance from a handler cannot report the same end twice. The
    // name is copied because a handler may change current_; if it enters a state, that choice
    // overrides next.
    ended_ = true;
    const std::string name = current_;
    onStateEnd.Raise(name);
    if (entries_ == entry && !s->next.empty() && HasState(s->next)) Enter(s->next, 0.0f);
  }
}

}  // namespace platform
