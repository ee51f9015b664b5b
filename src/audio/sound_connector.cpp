/*
 * Hands sound requests to the living Sounds player by list index. Clicks keep their normal pitch,
 * while points go through PlayGameSound and vary a little.
 */
#include "audio/sound_connector.h"

#include "audio/sounds.h"

platform::Ref<SoundConnector> SoundConnector::instance;

void SoundConnector::PlaySound(int index) {
  if (Sounds* s = Sounds::instance.get()) s->PlaySound(index);
}

void SoundConnector::PlaySoundStatic(int index) {
  if (Sounds* s = Sounds::instance.get()) s->PlaySound(index);
}

void SoundConnector::PlayClick() { PlaySound(0); }

void SoundConnector::PlayPoint() {
  if (Sounds* s = Sounds::instance.get()) s->PlayGameSound(0);
}
