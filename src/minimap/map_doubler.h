#pragma once
// Keeps a second line on the points of another, e.g. the HUD's flash line over the progress
// line: the copy takes its own width and colour.
#include "platform/engine.h"
#include "platform/render.h"

class MapDoubler : public platform::Component {
 public:
  platform::LineRenderer* Original = nullptr;
  platform::LineRenderer* Local = nullptr;

  void Update() override;
};
