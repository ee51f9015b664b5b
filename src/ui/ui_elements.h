#pragma once
// The level's HUD: score as current/max, progress along the curve, the countdown label, the
// tap prompt with its hand hint, and the flash of the mini-map line on a scored checkpoint.
// It holds no game state; the level controller pushes every value in.
#include <string>

#include "levelplay/zones.h"
#include "platform/animation_curve.h"
#include "platform/color.h"
#include "platform/engine.h"

namespace platform {
class Animator;
class LineRenderer;
}  // namespace platform
namespace platform::ui {
class Slider;
class Text;
}  // namespace platform::ui

class UIElements : public platform::Component {
 public:
  platform::GameObject* Tutor = nullptr;  // the hand hint shown with the tap prompt
  platform::LineRenderer* MapLine = nullptr;
  platform::ui::Text* Score = nullptr;
  platform::ui::Text* Timer = nullptr;
  platform::Animator* TimerAnimator = nullptr;  // "Scale"
  platform::ui::Text* TapText = nullptr;
  platform::Animator* TapTextAnimator = nullptr;  // "AppearTap", "DisappearTap"
  platform::ui::Slider* Progress = nullptr;
  platform::AnimationCurve ColorChanageCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  core::SequenceId ColorSequence = 0, WidthSequence = 0;
  // Flashes run at half speed on the first level until a flash starts on another one.
  float tutorialSpeedMultiplayer = 0.5f;

  void SetProgress(float percent);
  void SetScore(float current, float max);
  void SetTimer(int time);
  void OffTimer();
  void TapOn();
  void TapOff();
  void CallActionReact(Zones::ZonesType type);

  // What the HUD shows, for tests and the simulator (also without labels attached).
  const std::string& ScoreText() const { return scoreLabel_; }
  const std::string& TimerText() const { return timerLabel_; }
  bool TapShown() const { return tapShown_; }
  float ProgressValue() const { return progress_; }

  static platform::Color FlashColor(Zones::ZonesType type);

 private:
  core::Sequence ColorFlash(Zones::ZonesType type);
  core::Sequence WidthPulse();
  std::string scoreLabel_ = "0/0";
  std::string timerLabel_;
  bool tapShown_ = false;
  float progress_ = 0;
};
