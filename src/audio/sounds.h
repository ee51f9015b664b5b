#pragma once
// Sound effects on a small pool of sources so several can overlap (0 = click and tap,
// 1 = death, then point, coin, win, unlock).
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ref.h"

class Sounds : public platform::Component {
 public:
  static platform::Ref<Sounds> instance;
  static constexpr const char* kSoundOnKey = "SoundOn";

  std::vector<const platform::AudioClip*> SoundsList;
  std::vector<std::unique_ptr<platform::AudioSource>> Audios;  // at least one
  float CommonSoundLevel = 1.0f;

  void Awake() override;
  void OnDestroy() override;
  void PlaySound(int index);
  // A random pitch in 0.985..1.015, so repeated taps do not sound mechanical.
  void PlayGameSound(int index);
  // `mute` mutes (the name is the settings switch's).
  void SoundTurnOn(bool mute);
  // The source the last effect went to (tests).
  int lastSource() const { return lastSource_; }

 private:
  void Play(int index, float pitch);
  int lastSource_ = -1;
};
