#pragma once
// Base of every modal window: opening with the "Open" animation and closing with "Close", the
// queue of windows asked to open while another one is opening, and the rule that an open
// window holds game time at 0 and keeps the menu's buttons from reacting.
#include <deque>

#include "platform/engine.h"
#include "platform/ref.h"

namespace platform {
class Animator;
}

class Window : public platform::Component {
 public:
  // Plays "Open" and "Close"; without one a window opens and closes at once.
  platform::Animator* WindowAnimator = nullptr;
  // Opened by game logic rather than by a button: such a window gets no backdrop button.
  bool OpenByEvent = false;

  // Menu taps are accepted: cleared while a window is open (not one that ignores the buttons),
  // while a list is dragged and by the menu hint. Program-wide; the menu reads it as
  // MenuSheduler::ButtonsActive.
  static bool MenuButtonsActive;

  // Windows waiting to be opened, shared by all windows for the whole process.
  static std::deque<Window*>& Launch();
  ~Window() override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  virtual void OpenWindow();
  void SetOpenByEvent() { OpenByEvent = true; }
  void CloseWindow();
  // The end of the close animation; the result windows' replay calls it directly too.
  virtual void CloseWindowWithAnimation();
  virtual void Yes() { CloseWindow(); }
  virtual void No() { CloseWindow(); }

  bool GetIgnoreActivateButtons() const { return IgnoreActivateButtons; }
  void SetIgnoreActivateButtons(bool v) { IgnoreActivateButtons = v; }
  // Whether a backdrop tap closes this window (decided before its first frame).
  bool HasBackdropButton() const { return backdrop_; }

 private:
  void OpenWindowInQueue();
  void PlayState(const char* state);
  bool IgnoreActivateButtons = false;
  bool backdrop_ = false;
};
