#pragma once
// The menu's start window that leads a new player into the guided first level.
#include <functional>

#include "ui/window.h"

class BeginTutorialWindow : public Window {
 public:
  // Raised by the first-launch flow; the level scene created next plays as the tutorial.
  static bool& IsTutorial;  // GameSheduler::TutorialRun

  // The privacy component's LoadLevelAfterPolicy, bound by the scene author. Without one the
  // window does the same itself: starts the first level and records "Tutorial" = 1 once.
  std::function<void()> Policy;

  void Yes() override;
  // What LoadLevelAfterPolicy does when no privacy component is bound.
  static void StartFirstLevel();
};
