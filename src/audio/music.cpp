#include "audio/music.h"

platform::Ref<Music> Music::instance;

void Music::Awake() {
  if (instance && instance.get() != this) {
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
}

void Music::Play(const std::string& scene) {
  Music* m = instance.get();
  if (!m) return;
  if (scene == "Game" || scene == "Menu") m->playing_ = scene;
}

void Music::Stop() {
  if (Music* m = instance.get()) m->playing_.clear();
}
