#pragma once
// Bound to a button's click: plays its sound through the scene's AudioManager.
#include "audio/audio_manager.h"
#include "platform/engine.h"

class PlaySound : public platform::Component {
 public:
  AudioManager::SoundType SoundType = AudioManager::SoundType::Click;
  void OnClick_PlaySound();
};
