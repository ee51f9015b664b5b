#pragma once
// The splash scene's timer: a wait of real time (no window's time scale stops it), then the
// menu, loaded asynchronously through the scene loader.
#include "platform/engine.h"

class SplashLoad : public platform::Component {
 public:
  double Wait = 5;  // seconds of real time

  void Start() override;
};
