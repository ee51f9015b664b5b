#pragma once
// The win window: shows the stars of the run; replay or home.
#include "core/callback_list.h"
#include "ui/window.h"

class WindowEnd : public Window {
 public:
  int StarValue = 0;
  core::StringEvent onLevelRestart;

  void OnEnable() override;
  void Reload();
  void Home();
};
