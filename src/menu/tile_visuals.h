#pragma once
// What a tile shows (frame, picture, plate, stars, lock displays) is built the first time the
// tile comes near the screen, then kept: a long list holds only light tiles far away, and the
// tile's state, set before, is applied to the new parts.
#include <functional>

#include "platform/engine.h"

class TileVisuals : public platform::Component {
 public:
  std::function<void()> Build;

  void Ensure();
  bool built() const { return built_; }

 private:
  bool built_ = false;
};
