#include "tutorial/begin_tutorial_window.h"

bool BeginTutorialWindow::IsTutorial = false;
