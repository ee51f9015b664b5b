#pragma once
// The pause window: never opens once the run is lost; closing it resumes with the next tap.
#include "core/callback_list.h"
#include "ui/window.h"

class PauseWindow : public Window {
 public:
  Window* EnergyWindow = nullptr;
  core::StringEvent onLevelRestart;

  void OpenWindow() override;
  void OnDisable() override;
  void Reload();
  void Home();
};
