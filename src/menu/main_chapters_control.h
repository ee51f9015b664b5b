#pragma once
// The main levels' list: one block, "Main Story", holding the catalog's levels.
#include "menu/chapters_control.h"

class MainChaptersControl : public ChaptersControl {
 public:
  static platform::Ref<MainChaptersControl> instance;

  void Awake() override;
  void SpawnLevels();
  void DestroyCurve();
  void Reload();
};
