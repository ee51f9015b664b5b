#pragma once
// The menu's hint mode after the guided first level: every window, scroll and button of the
// menu stands still and only the second level's tile still takes a tap.
#include <vector>

#include "platform/engine.h"

class MenuTutorial : public platform::Component {
 public:
  std::vector<platform::GameObject*> hideObjects;

  void Activate();
  bool IsActive() const { return active_; }
  // With the input dispatcher off, a tap on the tile that may still react is handed to it here.
  void Update() override;

 private:
  bool active_ = false;
  platform::GameObject* pressed_ = nullptr;
};
