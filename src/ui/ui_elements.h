#pragma once
// The level's HUD: score as current/max, progress along the curve, the countdown label and the
// tap prompt. It holds no game state; the level controller pushes every value in.
#include <string>

#include "levelplay/zones.h"
#include "platform/engine.h"

namespace platform::ui {
class Text;
}

class UIElements : public platform::Component {
 public:
  platform::GameObject* Tutor = nullptr;  // the hand hint shown with the tap prompt
  float tutorialSpeedMultiplayer = 0.5f;

  void SetProgress(float percent) { Progress = percent; }
  void SetScore(float current, float max);
  void SetTimer(int time);
  void OffTimer() { TimerVisible = false; }
  void TapOn();
  void TapOff();
  void CallActionReact(Zones::ZonesType type);

  // What the HUD shows, for tests and the simulator.
  const std::string& ScoreText() const { return ScoreLabel; }
  const std::string& TimerText() const { return TimerLabel; }
  bool TimerShown() const { return TimerVisible; }
  bool TapShown() const { return TapVisible; }
  float ProgressValue() const { return Progress; }
  Zones::ZonesType LastReact() const { return LastReactType; }

 private:
  std::string ScoreLabel = "0/0";
  std::string TimerLabel;
  bool TimerVisible = true;
  bool TapVisible = false;
  float Progress = 0;
  Zones::ZonesType LastReactType = Zones::ZonesType::None;
};
