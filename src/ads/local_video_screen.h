#pragma once
// Shows the local video network's clip full screen: a short animation of the game's art, the
// seconds left and a close button. Closing before the end skips the video. Persistent, on
// real time; the game behind it stands still while it plays.
#include <vector>

#include "core/sequence.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

class LocalVideoScreen : public platform::Component {
 public:
  platform::GameObject* Root = nullptr;  // the full-screen clip, hidden between videos
  platform::ui::Text* Countdown = nullptr;
  platform::ui::Image* Progress = nullptr;  // fill: the share of the clip played
  platform::GameObject* CloseButton = nullptr;
  // The art that moves through the clip: one picture after another.
  std::vector<platform::ui::Image*> Pictures;
  std::vector<platform::GameObject*> Sparkles;
  // Seconds after which a planned skip or failure happens.
  double SkipAfter = 1.0, FailAfter = 0.5;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  void Present(const platform::VideoClip& clip);
  // The close button: early it skips, at the end it finishes.
  void Close();
  bool Playing() const { return playing_; }
  double Elapsed() const { return elapsed_; }

 private:
  core::Sequence Play(platform::VideoClip clip);
  void End(platform::VideoEnd how);
  void Animate();
  core::SequenceId play_ = 0;
  platform::VideoClip clip_;
  double elapsed_ = 0;
  double savedTimeScale_ = 1;
  bool playing_ = false;
};
