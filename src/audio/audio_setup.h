#pragma once
// The persistent music and effects players with the game's clips from assets/sounds.
#include "platform/engine.h"

namespace audio {
// Creates Music and Sounds once (later calls do nothing while they live).
void CreateAudioObjects(platform::Engine& engine);
// The scene's AudioManager with the click, once per scene.
void EnsureAudioManager(platform::Engine& engine);
}  // namespace audio
