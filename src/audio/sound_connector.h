#pragma once
// A scene's access point to the shared effects player; every call does nothing without it.
#include "platform/engine.h"
#include "platform/ref.h"

class SoundConnector : public platform::Component {
 public:
  static platform::Ref<SoundConnector> instance;

  void Awake() override { instance = this; }
  void PlaySound(int index);
  static void PlaySoundStatic(int index);
  void PlayClick();
  // Every tap that moves or starts the dot.
  void PlayPoint();
};
