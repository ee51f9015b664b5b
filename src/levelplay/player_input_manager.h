#pragma once
// The level's full-screen touch area: the first press after the start, a pause or a continue
// starts the dot; every later press is a tap.
#include "core/callback_list.h"
#include "platform/engine.h"
#include "platform/ref.h"

class PlayerMovement;
class UIElements;

class PlayerInputManager : public platform::Component {
 public:
  PlayerMovement* Character = nullptr;
  UIElements* UI = nullptr;
  int TapCount = 0;
  bool isControlBlocked = false;
  // Presses come from the platform's pointer-downs until a UI event system delivers them.
  bool ReadPointerInput = true;

  static core::Event& onPointerDownEvent();
  static core::Event& onPointerDownStartPlayerEvent();

  // The latest input serves (engine().services()).
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnPointerDown();
  void ResetTapCount() { TapCount = 0; }
  void Block(bool v) { isControlBlocked = v; }
};
