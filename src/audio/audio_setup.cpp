#include "audio/audio_setup.h"

#include <memory>
#include <vector>

#include "audio/audio_manager.h"
#include "audio/music.h"
#include "audio/sounds.h"
#include "platform/backend.h"

namespace audio {

namespace {
// Owns the clips; lives on the persistent audio object, so clips outlive every source.
class ClipBank : public platform::Component {
 public:
  const platform::AudioClip* Load(const std::string& file) {
    clips_.push_back(platform::AudioClip::Load(platform::AssetsPath() + "/sounds/" + file));
    return clips_.back().get();
  }

 private:
  std::vector<std::unique_ptr<platform::AudioClip>> clips_;
};
}  // namespace

void CreateAudioObjects(platform::Engine& engine) {
  if (Music::instance && Sounds::instance) return;
  engine.BeginBatch();
  auto* go = engine.CreateObject("Audio");
  auto* bank = go->AddComponent<ClipBank>();
  auto* sounds = go->AddComponent<Sounds>();
  // By index: 0 click, 1 death, 2 point, 3 coin, 4 win, 5 unlock, 6 miss.
  for (const char* f :
       {"click.wav", "death.wav", "point.wav", "coin.wav", "win.wav", "unlock.wav", "miss.wav"})
    sounds->SoundsList.push_back(bank->Load(f));
  for (int i = 0; i < 4; ++i) {
    sounds->Audios.push_back(std::make_unique<platform::AudioSource>());
    sounds->Audios.back()->SetVolume(0.8f);
  }
  auto* music = go->AddComponent<Music>();
  music->MainTheme = bank->Load("music_menu.ogg");
  music->GameSongs = {bank->Load("music_game.ogg")};
  engine.EndBatch();
}

void EnsureAudioManager(platform::Engine& engine) {
  if (AudioManager* m = AudioManager::instance.get(); m && &m->engine() == &engine) return;
  auto* go = engine.CreateObject("AudioManager");
  auto* bank = go->AddComponent<ClipBank>();
  auto* manager = go->AddComponent<AudioManager>();
  // No music of its own: the persistent Music plays the scene's; decoding it twice would slow
  // every scene load.
  manager->Sounds = {bank->Load("click.wav")};
}

}  // namespace audio
