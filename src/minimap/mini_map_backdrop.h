#pragma once
// The map's panel colour and the picture's outline, which stay the same while the dot runs,
// kept as the map's picture looked right after them: each redraw of the map starts from a copy
// of that instead of a clear and the whole outline. It draws the outline itself (the outline's
// own renderer is switched off by the scene author); where the map is not drawn span by span
// (a GPU) it clears and draws the outline as the camera would.
#include <cstdint>
#include <vector>

#include "platform/render.h"

class MiniMapBackdrop : public platform::Renderer {
 public:
  platform::LineRenderer* Outline = nullptr;
  platform::Camera* Camera = nullptr;  // the map's camera, for its clear colour

  void Draw(platform::RenderContext& ctx) override;
  bool CoversViewOpaque() const override;
  int Copies() const { return copies_; }  // redraws that started from the kept picture

 private:
  std::vector<uint8_t> picture_;
  uint64_t pictureKey_ = 0;
  uint64_t lastKey_ = 0;
  bool held_ = false;
  int copies_ = 0;
};
