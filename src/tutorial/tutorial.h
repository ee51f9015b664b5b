#pragma once
// The guided first level: trigger zones along its curve show a "Tap" prompt as a checkpoint
// comes near, a tap in the green zone puts it away, and a tap with no prompt waiting plays the
// do-not-tap hint. The dot runs at half speed; the dot's first two starts and the buttons of the
// result screen send their analytics names.
#include <vector>

#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/animation_curve.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace platform {
class Animator;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace platform
class TutorialZone;

class Tutorial : public platform::Component {
 public:
  platform::ui::Button* Home = nullptr;
  platform::ui::Button* Restart = nullptr;
  platform::ui::Button* Share = nullptr;
  platform::ui::Button* Save = nullptr;
  core::StringEvent onTutorHome, onTutorRestart, onTutorShare, onTutorSave;
  core::StringEvent onTutorTapDown;
  platform::GameObject* FrameWindow = nullptr;  // the spotlight, shown with every prompt
  platform::ui::Text* TutorText = nullptr;
  platform::ui::Text* TutorText2 = nullptr;
  platform::Animator* AnimatorText = nullptr;  // has "TutorTapAppear", the do-not-tap hint
  std::vector<TutorialZone*> TutorZones;
  float AnimationSpeed = 1.0f;  // alpha per second of a prompt's fade-in
  platform::AnimationCurve ScaleCurve = platform::AnimationCurve::Linear(0, 1, 1, 1);
  bool PointInProcess = false;
  core::SequenceId CoinPulse = 0;
  int count = 0;

  void Start() override;
  void OnDestroy() override;

  void ReactivateTutorial();
  void OnTapScreen();
  void OnTapText();
  void OffTapScreen();
  void PlayDontTap();
  // After a rewarded continue: every trigger of the scene acts again.
  void ReactivatePoints();

 private:
  void CountStart();
  void ShowPrompt(platform::ui::Text* text, core::SequenceId& fade);
  core::Sequence FadeIn(platform::Ref<platform::ui::Text> text);
  core::Sequence Pulse(platform::Ref<platform::GameObject> coin);
  void StopPulse();

  core::ListenerId respawnListener_ = 0, startListener_ = 0;
  bool respawnAdded_ = false, startAdded_ = false;
  core::SequenceId fade1_ = 0, fade2_ = 0;
  int prompts_ = 0;
  glm::vec3 coinScale_{1.0f};
  platform::Ref<platform::GameObject> pulsing_;
};
