#pragma once
// Timed sequences: C++20 coroutines that wait on scaled time, real time, frames, the end of a
// frame, physics steps or a condition. A component starts one and keeps its handle to stop it.
//
//   core::Sequence Blink(Thing* t) {
//     while (true) { t->Toggle(); co_await core::Wait::Realtime(0.5); }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace core {

struct WaitRequest {
  enum class Kind { None, Seconds, Realtime, Frame, EndOfFrame, PhysicsStep, Until };
  Kind kind = Kind::None;
  double seconds = 0;  // Seconds / Realtime: duration
  std::function<bool()> until;
};

class Sequence {
 public:
  struct promise_type {
    WaitRequest wait;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

// co_await one of these inside a Sequence.
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(request); }
  void await_resume() const noexcept {}
};

struct Wait {
  static WaitAwaiter Seconds(double s) { return {{WaitRequest::Kind::Seconds, s, {}}}; }  // scaled
  static WaitAwaiter Realtime(double s) { return {{WaitRequest::Kind::Realtime, s, {}}}; }  // real
  static WaitAwaiter Frame() { return {{WaitRequest::Kind::Frame, 0, {}}}; }
  static WaitAwaiter EndOfFrame() { return {{WaitRequest::Kind::EndOfFrame, 0, {}}}; }
  static WaitAwaiter PhysicsStep() { return {{WaitRequest::Kind::PhysicsStep, 0, {}}}; }
  static WaitAwaiter Until(std::function<bool()> pred) {
    return {{WaitRequest::Kind::Until, 0, std::move(pred)}};
  }
};

using SequenceId = std::uint64_t;  // 0 = none

}  // namespace core
