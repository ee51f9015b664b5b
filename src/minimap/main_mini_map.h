#pragma once
// The mini-map's progress line along the level's anchor polygon.
#include "levelplay/line.h"
#include "platform/engine.h"

class BezierCurve;

class MainMiniMap : public platform::Component {
 public:
  BezierCurve* Base = nullptr;
  Line::Dir Direction = Line::Dir::Clockwise;
  int StartPoint = 0;
  float Progress = 0;  // share of the way travelled, 0..1
};
