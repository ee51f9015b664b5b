#pragma once
// The splash is alive from its first frame: the dot runs round the logo's outline with a fading
// tail, and a thin bar fills over the splash's wait. Real time, so it moves however the frames
// come.
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine.h"

namespace platform::ui {
class RectTransform;
class Graphic;
}  // namespace platform::ui

class SplashMotion : public platform::Component {
 public:
  platform::ui::RectTransform* Dot = nullptr;
  std::vector<platform::ui::RectTransform*> Tail;  // nearest the dot first
  platform::ui::RectTransform* Fill = nullptr;     // the loading bar's fill, anchored left
  glm::vec2 Centre{0.0f};
  float Radius = 400;       // canvas units
  float Lap = 2.5f;         // seconds per round
  float TailStep = 0.045f;  // seconds between the tail's dots
  float FillWidth = 300;    // canvas units of the full bar
  double Seconds = 5;       // the splash's wait

  void Start() override;
  void Update() override;

 private:
  glm::vec2 At(double t) const;
  double start_ = 0;
};
