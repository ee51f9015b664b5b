#pragma once
// A picture with a Russian and an English version, chosen once by the device's system language
// (the game's chosen language plays no part).
#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace platform::ui {
class Image;
}

class LocalizedImage : public platform::Component {
 public:
  platform::ui::Image* _Image = nullptr;
  platform::Sprite ImageRU;
  platform::Sprite ImageENG;

  void Start() override;
};
