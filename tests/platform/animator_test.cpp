/*
 * Drives a small state machine frame by frame and checks its transitions, timed events and end
 * callbacks. The fixture builds four states and writes every event and state end into one log, so
 * a test can compare their order. States are entered by trigger, by a direct Play or by running
 * into a follow-up state. The remaining tests cover frozen time, looping, speed and what happens
 * on disabling.
 */
#include "platform/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Animator;

struct AnimatorTest : ::testing::Test {
  platform::Engine engine;
  // The engine must be declared above this member, because members are initialised in order of
  // declaration.
  Animator* anim = engine.CreateObject("Window")->AddComponent<Animator>();
  std::vector<std::string> log;
  float scale = -1;  // what the "Open" track last set

  AnimatorTest() {
    anim->AddState("Idle", 1.0f, true);
    anim->AddState("Open", 0.5f)
        .AddTrack([this](float t) { scale = t; })
        .AddEvent(0.5f, [this] { log.push_back("half"); })
        .AddEvent(1.0f, [this] { log.push_back("done"); })
        .Then("Shown");
    // Shown loops and therefore adds no end entry to the log, however long a test stays in it.
    anim->AddState("Shown", 1.0f, true);
    anim->AddState("Close", 0.25f);
    anim->AddTransition("", "Open", "Open");
    anim->AddTransition("Shown", "Close", "Close");
    anim->onStateEnd.Add([this](const std::string& s) { log.push_back("end " + s); });
    anim->OnEnable();  // the default state, as enabling does
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
};

TEST_F(AnimatorTest, TriggerMovesStateAndIsUsedUp) {
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->SetTrigger("Close");  // no transition from Idle: stays set, nothing happens
  anim->SetTrigger("Open");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Open");
  EXPECT_FALSE(anim->IsTriggerSet("Open"));
  EXPECT_TRUE(anim->IsTriggerSet("Close"));
  // Without the reset, the waiting trigger would move Shown on to Close as soon as Open ends.
  anim->ResetTrigger("Close");
  Frames(40);
  EXPECT_EQ(anim->currentState(), "Shown") << "Open runs into Shown at its end";
  anim->SetTrigger("Close");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Close");
}

TEST_F(AnimatorTest, EndAndTimedEventsFireOnceInOrder) {
  anim->Play("Open");
  EXPECT_FLOAT_EQ(scale, 0.0f) << "the first pose is applied at once";
  Frames(15);  // 0.25 s: half way
  EXPECT_EQ(log, (std::vector<std::string>{"half"}));
  // Together with the 15 frames before, this makes 1 s, twice the length of Open, so a repeated
  // event would be in the log.
  Frames(45);
  EXPECT_EQ(log, (std::vector<std::string>{"half", "done", "end Open"}));
  EXPECT_FLOAT_EQ(scale, 1.0f);

  // An end callback that plays another state wins over the state's own follow-up.
  log.clear();
  // The logging listener from the fixture stays registered, so the end of Close is both logged and
  // answered with Play.
  anim->onStateEnd.Add([this](const std::string& s) {
    if (s == "Close") anim->Play("Idle");
  });
  anim->Play("Close");
  Frames(30);
  EXPECT_EQ(log, (std::vector<std::string>{"end Close"}));
  EXPECT_EQ(anim->currentState(), "Idle");
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTimeIsFrozen) {
  engine.time().timeScale = 0;
  anim->Play("Open");
  Frames(60);
  EXPECT_EQ(anim->currentState(), "Open") << "scaled time stands still";
  EXPECT_TRUE(log.empty());
  anim->updateMode = Animator::UpdateMode::UnscaledTime;
  // The switch happens in the middle of Open, and 1 s of unscaled time is enough to finish its 0.5
  // s.
  Frames(60);
  EXPECT_EQ(anim->currentState(), "Shown");
  EXPECT_EQ(log.back(), "end Open");
}

TEST_F(AnimatorTest, LoopingEventsFireEveryCycleAndSpeedScales) {
  int beats = 0;
  anim->AddState("Pulse", 0.1f, true).AddEvent(0.5f, [&] { ++beats; });
  anim->Play("Pulse");
  Frames(60);  // 1 s: beats at 0.05, 0.15 ... 0.95
  EXPECT_EQ(beats, 10);
  anim->speed = 2;
  Frames(60);  // 1 s at double speed
  // At double speed the 0.1 s cycle runs 20 times in a second, which adds 20 beats to the first
  // 10.
  EXPECT_EQ(beats, 30);
  EXPECT_TRUE(log.empty()) << "looping states never end";
}

TEST_F(AnimatorTest, UnknownStateIsIgnoredAndEnablingRestartsTheDefault) {
  anim->Play("Open");
  anim->Play("Missing");
  EXPECT_EQ(anim->currentState(), "Open");
  anim->gameObject()->SetActive(false);
  anim->gameObject()->SetActive(true);
  EXPECT_EQ(anim->currentState(), "Idle");
  // With this flag set, disabling and enabling keeps Shown, where the same round trip above went
  // back to Idle.
  anim->keepStateOnDisable = true;
  anim->Play("Shown");
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  EXPECT_EQ(anim->currentState(), "Shown");
}

}  // namespace
