#pragma once
// The win window's stars appear one by one: each star that is shown pops in after the one
// before it, on real time (the window holds game time still).
#include <vector>

#include "platform/engine.h"

namespace platform::ui {
class Image;
}

class StarsReveal : public platform::Component {
 public:
  std::vector<platform::ui::Image*> Stars;
  float FirstDelay = 0.2f;  // after the window opens
  float Gap = 0.22f;        // between two stars
  float PopTime = 0.28f;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Pop {
    platform::ui::Image* star;
    double at;
  };
  std::vector<bool> shown_;
  std::vector<Pop> pops_;
  double lastPop_ = 0;
  double opened_ = 0;
};
