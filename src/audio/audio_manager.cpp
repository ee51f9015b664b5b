/*
 * Plays clicks and music on two separate sources, using the enum value as the index into the
 * matching clip list.
 */
#include "audio/audio_manager.h"

#include "audio/sounds.h"
#include "core/log.h"
#include "core/trace.h"

platform::Ref<AudioManager> AudioManager::instance;

namespace {
// An empty list is silently accepted, as for a scene without its own music; a bad index into a
// filled list is logged and leaves the source untouched.
void Restart(platform::AudioSource& source, const std::vector<const platform::AudioClip*>& clips,
             int index, const char* what) {
  if (clips.empty()) return;
  if (index < 0 || index >= static_cast<int>(clips.size())) {
    core::Log::Error(std::string("AudioManager: no ") + what + " " + std::to_string(index));
    return;
  }
  source.SetClip(clips[static_cast<size_t>(index)]);
  source.SetVolume(1.0f);
  source.Play();
}
}  // namespace

void AudioManager::PlaySound(SoundType type) {
  // The effects switch of the settings mutes these clicks too.
  ::Sounds* effects = ::Sounds::instance.get();
  // Read again at each click, so a changed setting applies from the next one; without an effects
  // player the click is not muted.
  SoundSource.SetMute(effects && !effects->Audios.empty() && effects->Audios.front()->mute());
  Restart(SoundSource, Sounds, static_cast<int>(type), "sound");
  if (core::Trace::Enabled() && !Sounds.empty())
    core::Trace::Emit("sound", {{"player", "buttons"}, {"index", static_cast<int>(type)}});
}

void AudioManager::PlayMusic(MusicType type) {
  Restart(MusicSource, Musics, static_cast<int>(type), "music");
}
