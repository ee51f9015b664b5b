#pragma once
// Base of every modal window: opening and closing, the queue of windows asked to open while
// another one opens, and the rule that an open window holds game time at 0.
#include <deque>

#include "platform/engine.h"

class Window : public platform::Component {
 public:
  bool OpenByEvent = false;

  // Windows waiting to be opened, shared by all windows for the whole process.
  static std::deque<Window*>& Launch();
  ~Window() override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  virtual void OpenWindow();
  void SetOpenByEvent() { OpenByEvent = true; }
  void CloseWindow();
  virtual void CloseWindowWithAnimation();
  virtual void Yes() { CloseWindow(); }
  virtual void No() { CloseWindow(); }

  bool GetIgnoreActivateButtons() const { return IgnoreActivateButtons; }
  void SetIgnoreActivateButtons(bool v) { IgnoreActivateButtons = v; }

 private:
  void OpenWindowInQueue();
  bool IgnoreActivateButtons = false;
};
