#pragma once
// Freezes game time while its object is shown; on hiding, time runs again and the dot waits
// for a tap.
#include "platform/engine.h"

class TimeScaler : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
