#pragma once
// After a three-star win: watch a video to get the run's coins a second time. The offer runs
// out after Time seconds of real time; the refuse button shows after Delay.
#include "core/callback_list.h"
#include "core/sequence.h"
#include "ui/window.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

class AddCoinsWindow : public Window {
 public:
  platform::ui::Image* TimeAmount = nullptr;
  platform::GameObject* NoButton = nullptr;
  platform::ui::Text* CoinsCount = nullptr;
  float Time = 5;
  float Delay = 2;
  core::SequenceId Timer = 0;

  void OnEnable() override;
  void OnDisable() override;

  void Double();
  void Home();
  void Denied();
  void AdsCallback();
  float Remaining() const { return counter_; }

 private:
  void CheckOffer();
  core::Sequence Countdown();
  core::ListenerId doubleListener_ = 0;
  float counter_ = 0;
};
