#pragma once
// The idle effect of the highlighted tile: a glow that breathes on real time.
#include "platform/engine.h"

namespace platform::ui {
class Graphic;
}

class IdlePulse : public platform::Component {
 public:
  platform::ui::Graphic* Glow = nullptr;
  float Period = 1.6f;  // seconds of real time per breath
  float MaxAlpha = 0.8f;

  void OnEnable() override { phase_ = 0; }
  void Update() override;

 private:
  double phase_ = 0;
};
