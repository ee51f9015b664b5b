/*
 * Steps a SequenceRunner by hand and checks when suspended coroutines resume. Harness.Frame
 * advances the clock, hands it to the runner and resumes the frame's waits; physics steps and the
 * end of the frame are separate calls that a test makes itself. Starting a sequence runs its body
 * at once up to the first wait, and most checks read the order of events from a log the sequences
 * write to.
 */
#include "core/sequence_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Harness {
  core::SequenceRunner runner;
  core::SequenceRunner::Clock clock;
  void Frame(double scaledDt, double realDt) {
    clock.frame += 1;
    clock.scaledTime += scaledDt;
    clock.realTime += realDt;
    runner.SetClock(clock);
    runner.ResumeFrame();
  }
};

// The log is held by reference across the wait, so it must still exist at each resume; the name is
// taken by value and lives in the coroutine's own frame.
core::Sequence Waiter(std::vector<std::string>& log, core::WaitAwaiter w, std::string name) {
  log.push_back(name + ":start");
  co_await w;
  log.push_back(name + ":end");
}

}  // namespace

TEST(SequenceRunner, FrozenScaledTimeHoldsScaledWaitsAndDelayedCallsButNotRealOnes) {
  Harness h;
  std::vector<std::string> log;
  h.runner.Start(Waiter(log, core::Wait::Seconds(0.5), "scaled"), 1);
  h.runner.Start(Waiter(log, core::Wait::Realtime(0.5), "real"), 1);
  h.runner.Invoke([&] { log.push_back("invoke"); }, 0.5, 1);
  for (int i = 0; i < 60; ++i) h.Frame(0.0, 1.0 / 60);  // time scale 0 for a second
  EXPECT_EQ(log, (std::vector<std::string>{"scaled:start", "real:start", "real:end"}));
  // Scaled time jumps from 0 to 0.6, past both 0.5 limits; the waiting sequence resumes before the
  // delayed call runs.
  h.Frame(0.6, 0.6);
  EXPECT_EQ(log.back(), "invoke");
  EXPECT_EQ(log[3], "scaled:end");
}

TEST(SequenceRunner, WaitsEndAtTheNextFrameAtTheEarliest) {
  Harness h;
  std::vector<std::string> log;
  h.runner.Start(Waiter(log, core::Wait::Seconds(0), "zero"), 1);
  EXPECT_EQ(log.size(), 1u);
  h.runner.ResumeFrame();  // same frame number: not yet
  EXPECT_EQ(log.size(), 1u);
  h.Frame(0, 0);
  EXPECT_EQ(log.back(), "zero:end");
}

TEST(SequenceRunner, StopByHandleByOwnerAndFromInside) {
  Harness h;
  std::vector<std::string> log;
  auto a = h.runner.Start(Waiter(log, core::Wait::Frame(), "a"), 1);
  h.runner.Start(Waiter(log, core::Wait::Frame(), "b"), 2);
  h.runner.Start(Waiter(log, core::Wait::PhysicsStep(), "p"), 2);
  h.runner.Stop(a);
  EXPECT_FALSE(h.runner.IsRunning(a));
  h.runner.StopOwner(2);
  h.Frame(1, 1);
  h.runner.ResumePhysicsStep();
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "b:start", "p:start"}));

  core::SequenceId self = 0;
  // The id is passed by reference because Start returns it only after the body has reached its
  // first wait; by the next frame it is assigned.
  auto selfStopping = [](core::SequenceRunner& r, core::SequenceId& id,
                         int& after) -> core::Sequence {
    co_await core::Wait::Frame();
    r.Stop(id);
    after += 1;  // the body runs on to its next wait, then it is gone
    co_await core::Wait::Frame();
    after += 100;
  };
  int after = 0;
  self = h.runner.Start(selfStopping(h.runner, self, after), 3);
  h.Frame(0, 0);
  // A sequence that survived its own stop would add 100 here.
  h.Frame(0, 0);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(h.runner.Count(), 0u);
}

TEST(SequenceRunner, UntilAndEndOfFrameAndNestedStart) {
  Harness h;
  std::vector<std::string> log;
  bool flag = false;
  h.runner.Start(Waiter(log, core::Wait::Until([&] { return flag; }), "until"), 1);
  h.runner.Start(Waiter(log, core::Wait::EndOfFrame(), "eof"), 1);
  auto starter = [](core::SequenceRunner& r, std::vector<std::string>& l) -> core::Sequence {
    co_await core::Wait::Frame();
    r.Start(Waiter(l, core::Wait::Frame(), "nested"), 9);
  };
  h.runner.Start(starter(h.runner, log), 1);
  // The nested sequence starts while frame waits are being resumed, and its own frame wait holds
  // until the next frame.
  h.Frame(0, 0);
  EXPECT_EQ(log.back(), "nested:start");
  h.runner.ResumeEndOfFrame();
  EXPECT_EQ(log.back(), "eof:end");
  flag = true;
  h.Frame(0, 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "until:end"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "nested:end"), log.end());
}
