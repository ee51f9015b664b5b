#pragma once
// Draws a curve's anchor polygon as the picture's outline (the picture is scaled by S, so the
// outline under it is scaled back by 1/S).
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"

class BezierCurve;

class OutlineWithRender : public platform::Component {
 public:
  std::vector<platform::LineRenderer*> Lines;

  void CreateOutlineWithBezier(BezierCurve* Bezier, float S);
};
