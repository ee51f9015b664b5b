#pragma once
// Runs timed sequences and delayed calls against the clocks the engine hands it. Each entry has
// an owner key so that deactivating or destroying the owner ends its sequences.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/sequence.h"

namespace core {

class SequenceRunner {
 public:
  struct Clock {
    double scaledTime = 0;  // seconds of game time
    double realTime = 0;    // seconds of real time
    std::uint64_t frame = 0;
  };

  ~SequenceRunner();

  // Runs the sequence at once up to its first wait. Answers 0 if it finished right away.
  SequenceId Start(Sequence seq, std::uintptr_t owner);
  void Stop(SequenceId id);
  void StopOwner(std::uintptr_t owner);
  bool IsRunning(SequenceId id) const;

  // A call run once after `delay` seconds of scaled time.
  SequenceId Invoke(std::function<void()> fn, double delay, std::uintptr_t owner);
  void CancelInvokes(std::uintptr_t owner);

  void SetClock(const Clock& c) { clock_ = c; }
  const Clock& clock() const { return clock_; }

  void ResumePhysicsStep();
  void ResumeFrame();  // scaled, real, frame and condition waits, then delayed calls due
  void ResumeEndOfFrame();

  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    SequenceId id;
    std::uintptr_t owner;
    Sequence::Handle handle;     // empty for a delayed call
    std::function<void()> call;  // delayed call
    WaitRequest::Kind kind = WaitRequest::Kind::None;
    double wakeAt = 0;
    std::uint64_t armedFrame = 0;
    std::function<bool()> until;
    bool stopped = false;
    bool killed = false;   // stopped from outside while it may be running
    bool running = false;  // placeholder of a coroutine being resumed right now
  };
  void Arm(Entry& e);
  void RunOnce(Entry e);  // resume the coroutine once; its slot holds a placeholder meanwhile
  bool Due(const Entry& e, WaitRequest::Kind phase) const;
  void Resume(WaitRequest::Kind phase);
  void Sweep();

  std::vector<Entry> entries_;
  Clock clock_;
  SequenceId next_ = 0;
  int depth_ = 0;
};

}  // namespace core
