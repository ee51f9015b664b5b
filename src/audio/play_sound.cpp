/*
 * Forwards the click to the living AudioManager, or does nothing without one.
 */
#include "audio/play_sound.h"

void PlaySound::OnClick_PlaySound() {
  if (AudioManager* m = AudioManager::instance.get()) m->PlaySound(SoundType);
}
