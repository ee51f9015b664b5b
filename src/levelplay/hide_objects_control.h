#pragma once
// Hides the level for the picture reveal at the win, and lifts the picture out of it.
#include <vector>

#include "platform/engine.h"

class HideObjectsControl : public platform::Component {
 public:
  std::vector<platform::GameObject*> MiniMaps;
  platform::GameObject* Level = nullptr;
  platform::GameObject* MainLine = nullptr;
  platform::GameObject* Picture = nullptr;

  void SetObjects(platform::GameObject* level, platform::GameObject* mainLine,
                  platform::GameObject* picture) {
    Level = level;
    MainLine = mainLine;
    Picture = picture;
  }
  void Hide();
  void ShowPicture();
};
