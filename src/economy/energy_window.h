#pragma once
// Offered when a restart finds no energy: a video for more. Unlike other windows it neither
// stops game time nor blocks the menu's buttons while open.
#include "ui/window.h"

class EnergyWindow : public Window {
 public:
  void OnEnable() override {}
  void Yes() override;
};
