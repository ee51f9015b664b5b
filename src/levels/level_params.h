#pragma once
// One level as the level scene builds it and the menu shows it. A value record: it is copied
// whole on every read and write. The default record is all zero.
#include <string>

#include <glm/glm.hpp>

#include "levelplay/line.h"
#include "platform/color.h"
#include "platform/render.h"
#include "platform/template.h"

struct LevelParams {
  std::string Name;
  // Builds an object carrying the level's closed BezierCurve and its anchors.
  platform::Template Curve;
  platform::Sprite FinalPicture;
  glm::vec3 Scale{0.0f};
  Line::Dir Direction = Line::Dir::Counterclockwise;
  int Point = 0;
  platform::Color StartColor{0, 0, 0, 0};
  platform::Color EndColor{0, 0, 0, 0};
  // 0 = not completed, 1..3 = completed; replaced at start by the stored value.
  int Stars = 0;
};
