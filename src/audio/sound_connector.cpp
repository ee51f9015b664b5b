#include "audio/sound_connector.h"

platform::Ref<SoundConnector> SoundConnector::instance;

void SoundConnector::PlaySound(int index) {
  if (index < 0) return;
  if (played_.size() <= static_cast<std::size_t>(index)) played_.resize(static_cast<std::size_t>(index) + 1, 0);
  ++played_[static_cast<std::size_t>(index)];
  if (static_cast<std::size_t>(index) >= SoundsList.size() || !SoundsList[static_cast<std::size_t>(index)]) return;
  source_.SetClip(SoundsList[static_cast<std::size_t>(index)]);
  source_.Play();
}

void SoundConnector::PlaySoundStatic(int index) {
  if (SoundConnector* s = instance.get()) s->PlaySound(index);
}

int SoundConnector::PlayedCount(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < played_.size() ? played_[static_cast<std::size_t>(index)] : 0;
}
