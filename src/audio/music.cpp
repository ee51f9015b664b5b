/*
 * Keeps one music player alive across scenes and changes its clip through timed fades. A scene
 * load or a static call chooses the clip, StartSwitch cancels the fade in progress, and
 * SwitchSound fades out, swaps the clip and fades in. Current holds the running fade's id, 0 when
 * there is none. The static calls do nothing while no instance lives.
 */
#include "audio/music.h"

#include <algorithm>

#include "levelplay/level_random.h"
#include "platform/prefs.h"
#include "platform/services.h"

platform::Ref<Music> Music::instance;

void Music::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());  // a later scene's copy gives way to the living one
    return;
  }
  instance = this;
  sceneListener_ = engine().sceneLoaded.Add([this](platform::Scene& s) { PlayForScene(s.name()); });
  engine().DontDestroyOnLoad(gameObject());
  AudioMain.SetLoop(true);
  // Starting silent lets the first switch skip its fade-out and go straight to the new clip.
  AudioMain.SetVolume(0);
  auto* prefs = services().Get<platform::PreferenceStore>();
  AudioMain.SetMute(prefs && prefs->GetInt(kMusicOnKey, 1) != 1);
}

void Music::OnDestroy() {
  // A rejected duplicate also gets here, and must not clear the living player's instance.
  if (instance.get() == this) {
    engine().sceneLoaded.Remove(sceneListener_);
    instance.reset();
  }
}

void Music::PlayForScene(const std::string& scene) {
  if (scene == "Game") {
    if (GameSongs.empty()) return;
    const int pick = int(LevelRandom::Range(0.0f, float(GameSongs.size())));
    // The clamp keeps the index valid even if the draw gives its upper bound: with one song, 1
    // becomes 0.
    StartSwitch(GameSongs[std::size_t(std::clamp(pick, 0, int(GameSongs.size()) - 1))]);
  } else if (scene == "Menu") {
    StartSwitch(MainTheme);
  }
}

void Music::Play(const std::string& scene) {
  if (Music* m = instance.get()) m->PlayForScene(scene);
}

void Music::Play(const platform::AudioClip* clip) {
  if (Music* m = instance.get()) m->StartSwitch(clip);
}

void Music::Stop() {
  Music* m = instance.get();
  if (!m) return;
  m->StopSequence(m->Current);
  m->Current = m->StartSequence(m->FadeIn());
}

void Music::SoundOff(bool mute) {
  Music* m = instance.get();
  if (!m) return;
  // Mute is separate from volume, so fades carry on while muted and unmuting resumes at the
  // current level.
  m->AudioMain.SetMute(mute);
  if (auto* prefs = m->services().Get<platform::PreferenceStore>())
    prefs->SetInt(kMusicOnKey, mute ? 0 : 1);
}

void Music::StartSwitch(const platform::AudioClip* clip) {
  if (!clip) return;
  // One fade at a time: the new one starts from wherever the old one got to.
  StopSequence(Current);
  Current = StartSequence(SwitchSound(clip));
}

namespace {
// Clamping makes the fades land exactly on 0 and kMaxVolume despite rounding, in about 25 steps of
// 0.01.
float Step(float v, float d) { return std::clamp(v + d, 0.0f, Music::kMaxVolume); }
}  // namespace

core::Sequence Music::SwitchSound(const platform::AudioClip* clip) {
  while (AudioMain.volume() > 0) {
    AudioMain.SetVolume(Step(AudioMain.volume(), -0.01f));
    co_await core::Wait::Realtime(FadeTime);
  }
  AudioMain.SetClip(clip);
  AudioMain.Play();
  while (AudioMain.volume() < kMaxVolume) {
    AudioMain.SetVolume(Step(AudioMain.volume(), 0.01f));
    if (AudioMain.volume() >= kMaxVolume) break;
    co_await core::Wait::Realtime(FadeTime);
  }
  Current = 0;
}

// Only lowers the volume: the source is not stopped, and a later switch finds it already at 0.
core::Sequence Music::FadeIn() {
  while (AudioMain.volume() > 0) {
    AudioMain.SetVolume(Step(AudioMain.volume(), -0.01f));
    co_await core::Wait::Realtime(FadeTimeStop);
  }
  Current = 0;
}
