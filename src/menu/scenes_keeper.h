#pragma once
// The names of the scenes the game loads.
#include "platform/engine.h"

class ScenesKeeper : public platform::Component {
 public:
  static constexpr const char* Map = "Menu";
  static constexpr const char* Game = "Game";
  static platform::Ref<ScenesKeeper> instance;

  void Awake() override { instance = this; }
};
