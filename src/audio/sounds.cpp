/*
 * Plays sound effects on a pool of sources owned by one player that survives scene changes. Both
 * public play calls end in Play, which picks a source and sets its volume, clip and pitch anew.
 * The mute setting is applied to the whole pool and kept in the preferences.
 */
#include "audio/sounds.h"

#include "core/trace.h"
#include "levelplay/level_random.h"
#include "platform/prefs.h"
#include "platform/services.h"

platform::Ref<Sounds> Sounds::instance;

void Sounds::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  // The lines below and the source choice in Play need at least one source.
  if (Audios.empty()) Audios.push_back(std::make_unique<platform::AudioSource>());
  CommonSoundLevel = Audios.front()->volume();
  auto* prefs = services().Get<platform::PreferenceStore>();
  const bool mute = prefs && prefs->GetInt(kSoundOnKey, 1) != 1;
  for (auto& a : Audios) a->SetMute(mute);
}

void Sounds::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void Sounds::PlaySound(int index) { Play(index, 1.0f); }

void Sounds::PlayGameSound(int index) {
  const float pitch = LevelRandom::Range(0.985f, 1.015f);  // drawn before the index test
  Play(index, pitch);
}

void Sounds::Play(int index, float pitch) {
  if (index < 0 || index >= int(SoundsList.size()) || Audios.empty()) return;
  if (core::Trace::Enabled()) core::Trace::Emit("sound", {{"player", "effects"}, {"index", index}});
  // The first idle source among all but the last; when all are busy the last one is cut off.
  std::size_t pick = Audios.size() - 1;
  // With four sources, 0 to 2 are tested and 3 is the fallback, used without checking whether it
  // is idle.
  for (std::size_t i = 0; i + 1 < Audios.size(); ++i)
    if (!Audios[i]->IsPlaying()) {
      pick = i;
      break;
    }
  platform::AudioSource& s = *Audios[pick];
  s.SetVolume(CommonSoundLevel);
  s.SetClip(SoundsList[std::size_t(index)]);
  // Set on each play, since the source may still hold the random pitch of an earlier effect.
  s.SetPitch(pitch);
  s.Play();
  lastSource_ = int(pick);
}

void Sounds::SoundTurnOn(bool mute) {
  for (auto& a : Audios) a->SetMute(mute);
  if (auto* prefs = services().Get<platform::PreferenceStore>())
    prefs->SetInt(kSoundOnKey, mute ? 0 : 1);
}
