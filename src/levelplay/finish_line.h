#pragma once
// The near side of the finish gate: once the finish is open, crossing it blocks taps.
#include "platform/engine.h"

class FinishLine : public platform::Component {
 public:
  bool Active = false;

  void SetActivate() { Active = true; }
  void OnTriggerExit2D(platform::Collider2D& other) override;
};
