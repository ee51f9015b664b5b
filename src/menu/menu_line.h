#pragma once
// The drawn path of the menu curve: a soft line through the tiles with bright dots that run
// along it (their phase is the line's texture offset). Only the part inside the screen is
// drawn, so a path of thousands of tiles costs what a screenful does.
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/graphic.h"

class MenuLine : public platform::ui::Graphic {
 public:
  std::vector<glm::vec2> positions;  // own space, canvas units, rising in y
  float width = 10;
  float dotSpacing = 44;
  float dotSize = 14;
  platform::Color dotColor{1, 1, 1, 0.55f};
  float textureOffset = 0;  // in dot spacings; moves the dots along the path

  void Awake() override;
  void SetPositionCount(int n) { positions.resize(static_cast<std::size_t>(std::max(0, n))); }
  void SetPosition(int i, glm::vec2 p);
  void Draw(platform::ui::DrawContext& ctx) override;
  // The segments [first, last) that reach into the own-space band [yLo, yHi].
  std::pair<std::size_t, std::size_t> VisibleSegments(float yLo, float yHi) const;
};
