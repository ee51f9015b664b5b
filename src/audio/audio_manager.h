#pragma once
// A simple per-scene player for buttons and panels that play a click (and its own music):
// one source for music and one for sounds, each restarted by the next request.
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ref.h"

class AudioManager : public platform::Component {
 public:
  enum class MusicType : int { MainMusic = 0 };
  enum class SoundType : int { Click = 0 };

  static platform::Ref<AudioManager> instance;

  platform::AudioSource MusicSource;
  platform::AudioSource SoundSource;
  std::vector<const platform::AudioClip*> Musics;
  std::vector<const platform::AudioClip*> Sounds;

  void Awake() override { instance = this; }
  // Stops both sources before the scene's clips go.
  void OnDestroy() override {
    MusicSource.Stop();
    SoundSource.Stop();
  }
  void PlaySound(SoundType type);
  void PlayMusic(MusicType type);
};
