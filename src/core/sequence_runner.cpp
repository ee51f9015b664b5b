/*
 * Resumes coroutines and delayed calls whose wait has ended, phase by phase, against a clock set
 * from outside. Start runs a coroutine at once through RunOnce, which lets Arm move its co_await
 * request into the entry; later, Resume asks Due about each entry and runs what is ready. A body
 * may start or stop others, so entries are marked first and erased by Sweep once depth_ is back to
 * zero.
 */
#include "core/sequence_runner.h"

#include <algorithm>

namespace core {

SequenceRunner::~SequenceRunner() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

// Turns a relative wait into an absolute wake time: 0.5 seconds asked for at scaledTime 10 gives
// wakeAt 10.5.
void SequenceRunner::Arm(Entry& e) {
  auto& w = e.handle.promise().wait;
  e.kind = w.kind;
  e.armedFrame = clock_.frame;
  e.until = std::move(w.until);
  if (w.kind == WaitRequest::Kind::Seconds) e.wakeAt = clock_.scaledTime + w.seconds;
  if (w.kind == WaitRequest::Kind::Realtime) e.wakeAt = clock_.realTime + w.seconds;
  w = {};
}

void SequenceRunner::RunOnce(Entry e) {
  // The body may start or stop sequences (growing the vector), so the coroutine runs outside it.
  const SequenceId id = e.id;
  ++depth_;
  e.handle.resume();
  --depth_;
  // Searched again by id because the body may have grown the vector. The placeholder is still
  // there, since Sweep erases nothing while depth_ is above zero.
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == id; });
  // A sequence that stopped itself ends here, once it has suspended; destroying a coroutine while
  // it runs is undefined.
  if (e.handle.done() || it->killed) {
    e.handle.destroy();
    it->handle = {};
    it->stopped = true;
    it->running = false;
    return;
  }
  Arm(e);
  *it = std::move(e);
}

SequenceId SequenceRunner::Start(Sequence seq, std::uintptr_t owner) {
  Entry e;
  e.id = ++next_;
  e.owner = owner;
  e.handle = seq.Release();
  if (!e.handle) return 0;
  const SequenceId id = e.id;
  // The placeholder is stopped, so Due passes it over, and running, so IsRunning still answers
  // true for it.
  entries_.push_back({id, owner, {}, {}, WaitRequest::Kind::None, 0, 0, {}, true, false, true});
  RunOnce(std::move(e));
  const bool running = IsRunning(id);
  Sweep();
  return running ? id : 0;
}

void SequenceRunner::Stop(SequenceId id) {
  if (id == 0) return;
  for (auto& e : entries_)
    if (e.id == id) e.stopped = e.killed = true;
  Sweep();
}

void SequenceRunner::StopOwner(std::uintptr_t owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.stopped = e.killed = true;
  Sweep();
}

void SequenceRunner::CancelInvokes(std::uintptr_t owner) {
  // A running coroutine's placeholder has no handle either; the test of call keeps it from being
  // cancelled as a delayed call.
  for (auto& e : entries_)
    if (e.owner == owner && !e.handle && e.call) e.stopped = e.killed = true;
  Sweep();
}

bool SequenceRunner::IsRunning(SequenceId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.id == id && (!e.stopped || (e.running && !e.killed));
  });
}

SequenceId SequenceRunner::Invoke(std::function<void()> fn, double delay, std::uintptr_t owner) {
  Entry e;
  e.id = ++next_;
  e.owner = owner;
  e.call = std::move(fn);
  e.kind = WaitRequest::Kind::Seconds;
  e.wakeAt = clock_.scaledTime + delay;
  e.armedFrame = clock_.frame;
  entries_.push_back(std::move(e));
  return next_;
}

bool SequenceRunner::Due(const Entry& e, WaitRequest::Kind phase) const {
  using K = WaitRequest::Kind;
  if (e.stopped) return false;
  // A wait armed in frame 7 ends in frame 8 at the earliest, even for zero seconds. Physics and
  // end-of-frame waits skip this test and can end in the frame that armed them.
  const bool nextFrame = phase == K::Frame && clock_.frame > e.armedFrame;
  switch (e.kind) {
    case K::PhysicsStep:
      return phase == K::PhysicsStep;
    case K::EndOfFrame:
      return phase == K::EndOfFrame;
    case K::Seconds:
      return nextFrame && clock_.scaledTime >= e.wakeAt;
    case K::Realtime:
      return nextFrame && clock_.realTime >= e.wakeAt;
    case K::None:
    case K::Frame:
      return nextFrame;
    case K::Until:
      return nextFrame && (!e.until || e.until());
  }
  return false;
}

void SequenceRunner::Resume(WaitRequest::Kind phase) {
  // Sequences first, then delayed calls, each in start order; entries added meanwhile wait.
  const std::size_t count = entries_.size();
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      Entry& slot = entries_[i];
      const bool isCall = !slot.handle;
      if (isCall != (pass == 1) || !Due(slot, phase)) continue;
      if (isCall) {
        // Marked and moved out before it runs: an Invoke inside the call may grow the vector and
        // leave slot dangling.
        slot.stopped = true;
        auto fn = std::move(slot.call);
        ++depth_;
        if (fn) fn();
        --depth_;
        continue;
      }
      Entry e = std::move(slot);
      slot.handle = {};
      slot.call = {};
      slot.stopped = true;
      slot.killed = false;
      slot.running = true;
      RunOnce(std::move(e));
    }
  }
  Sweep();
}

void SequenceRunner::ResumePhysicsStep() { Resume(WaitRequest::Kind::PhysicsStep); }
void SequenceRunner::ResumeFrame() { Resume(WaitRequest::Kind::Frame); }
void SequenceRunner::ResumeEndOfFrame() { Resume(WaitRequest::Kind::EndOfFrame); }

void SequenceRunner::Sweep() {
  if (depth_ > 0) return;
  std::erase_if(entries_, [](Entry& e) {
    if (!e.stopped) return false;
    if (e.handle) e.handle.destroy();
    return true;
  });
}

}  // namespace core
