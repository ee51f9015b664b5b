#pragma once
// The rate prompt: five stars; four or five send the player to the store page, one to three
// open a comment form. Answering in any way stops the prompt for good.
#include <vector>

#include "core/sequence.h"
#include "platform/render/renderer.h"
#include "ui/window.h"

namespace platform::ui {
class Image;
class InputField;
}  // namespace platform::ui

class RateWindow : public Window {
 public:
  static constexpr const char* kAppearKey = "RateWindow.Appear.";

  platform::GameObject* AndroidWindow = nullptr;
  platform::GameObject* IOSWindow = nullptr;
  platform::GameObject* InputWindow = nullptr;
  platform::GameObject* Thanks = nullptr;
  platform::ui::InputField* CommentField = nullptr;  // the form's text box, emptied on opening
  std::vector<platform::ui::Image*> Stars;           // each with a button on its object
  platform::Sprite On, Off;

  void OnEnable() override;
  void CallWindow() { OpenWindow(); }
  void Appear();
  // The player answered the prompt once (any stars, the comment sent or the store opened).
  static bool Answered(const platform::Services& services);
  void RateButtons(int Index);
  void SendComment();
  void Yes() override;
  void No() override;

 private:
  core::Sequence Transition(int index);
  void SetStarsClickable(bool on);
  void NextPage(int index);
  void OpenStorePage();
  core::SequenceId transition_ = 0;
};
