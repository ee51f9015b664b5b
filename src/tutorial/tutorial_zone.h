#pragma once
// A trigger on the tutorial level's curve: when the dot runs into it, the tutorial shows or
// hides its prompt. Each zone acts once (until a continue re-arms every trigger).
#include "platform/engine.h"
#include "platform/physics2d.h"

class Tutorial;

class TutorialZone : public platform::Component {
 public:
  enum class TutorStep : int { BlackScreen = 0, Tap = 1, StopTime1 = 2, StopTime2 = 3, Off = 4 };

  Tutorial* Tutor = nullptr;
  TutorStep PointType = TutorStep::Tap;

  void OnTriggerEnter2D(platform::Collider2D& other) override;
};
