#pragma once
// Lets its object show once in the life of the installation, optionally only after another
// stored flag is 1.
#include <string>

#include "platform/engine.h"

class OneTimeEvent : public platform::Component {
 public:
  std::string keyEvent;        // 1 once shown
  std::string launchKeyEvent;  // must be 1 before showing; empty: no condition

  void OnEnable() override;
};
