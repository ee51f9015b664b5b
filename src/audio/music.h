#pragma once
// Background music: the menu theme, a random level song per run, cross-fades in small volume
// steps on real time (they run while a window holds game time), never louder than 0.25.
#include <memory>
#include <string>
#include <vector>

#include "core/callback_list.h"
#include "core/sequence.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ref.h"

class Music : public platform::Component {
 public:
  static platform::Ref<Music> instance;
  static constexpr float kMaxVolume = 0.25f;
  static constexpr const char* kMusicOnKey = "MusicOn";

  platform::AudioSource AudioMain;
  const platform::AudioClip* MainTheme = nullptr;
  std::vector<const platform::AudioClip*> GameSongs;
  float FadeTime = 0.01f;      // real seconds between two volume steps of a switch
  float FadeTimeStop = 0.01f;  // the same when stopping
  core::SequenceId Current = 0;

  void Awake() override;
  void OnDestroy() override;

  // "Game": a random level song; "Menu": the theme; any other scene: nothing.
  static void Play(const std::string& scene);
  void PlayForScene(const std::string& scene);
  static void Play(const platform::AudioClip* clip);
  static void Stop();
  static void SoundOff(bool mute);
  // What the source plays now (nullptr: nothing yet).
  const platform::AudioClip* Playing() const { return AudioMain.clip(); }

 private:
  core::Sequence SwitchSound(const platform::AudioClip* clip);
  core::Sequence FadeIn();
  void StartSwitch(const platform::AudioClip* clip);
  core::ListenerId sceneListener_ = 0;
};
