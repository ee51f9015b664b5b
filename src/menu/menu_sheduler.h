#pragma once
// The menu scene's controller, as far as the rest of the game needs it today: the program-wide
// flag that lets menu taps through, the test whether a tile may react, and the back key that
// closes the first open menu window.
#include <vector>

#include "platform/engine.h"
#include "platform/ref.h"

class Window;

class MenuSheduler : public platform::Component {
 public:
  static platform::Ref<MenuSheduler> instance;
  // Cleared while a window is open (and while a list is dragged); program-wide.
  static bool ButtonsActive;
  static bool FirstEnter;

  // The menu's windows, in the order the back key inspects them.
  std::vector<Window*> AllWindows;
  int CurrentLevel = 0;

  void Awake() override;
  void LateUpdate() override;

  // True without a menu controller; otherwise only while none of its windows is open.
  static bool isClickable();
  int GetCurrentLevel() const { return CurrentLevel; }
};
