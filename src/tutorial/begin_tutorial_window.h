#pragma once
// The menu's start window that leads the player into the guided first level.
#include "ui/window.h"

class BeginTutorialWindow : public Window {
 public:
  // Raised by the first-launch flow; the level scene created next plays as the tutorial.
  static bool IsTutorial;
};
