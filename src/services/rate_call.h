#pragma once
// Decides when the rate prompt is due: each game start counts once (at the first scene load
// the scene flow makes while a RateCall lives); once the count reaches the period and the
// menu's current level is far enough, the prompt opens when a RateCall next starts.
#include <functional>

#include "platform/engine.h"
#include "platform/ref.h"

class RateWindow;

class RateCall : public platform::Component {
 public:
  static platform::Ref<RateCall> instance;
  static bool Entered;   // this game start was counted
  static bool willShow;  // the prompt opens when a RateCall next starts

  static constexpr const char* kEntersKey = "RateCall.Enters.";
  static constexpr const char* kPeriodKey = "RateCall.RatePeriod.";

  ::RateWindow* RateWindow = nullptr;
  int RatePeriod = 6;
  int Level = 3;
  // The menu's current level (0 without a menu), filled by the scene author.
  std::function<int()> MenuLevel;
  int _RatePeriod = 1;
  int CurrentSessions = 0;

  void Start() override;
  void Check();
  void CallAfterCheck();
  // The scene flow's call on every load: checks when a live RateCall exists.
  static void CheckOnSceneLoad();
};
