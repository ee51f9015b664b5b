#pragma once
// The level scene's access point to the sound effects (0 = click and tap, 1 = death).
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ref.h"

class SoundConnector : public platform::Component {
 public:
  static platform::Ref<SoundConnector> instance;

  // Effects by index; a missing or silent clip plays nothing.
  std::vector<const platform::AudioClip*> SoundsList;

  void Awake() override { instance = this; }
  void PlaySound(int index);
  static void PlaySoundStatic(int index);
  void PlayPoint() { PlaySound(0); }
  int PlayedCount(int index) const;

 private:
  platform::AudioSource source_;
  std::vector<int> played_;
};
