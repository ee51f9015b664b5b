#pragma once
// Every sound the game ships, by file name, with the function that renders it.
#include <string>
#include <vector>

#include "track.h"

namespace synth {

struct SoundRecipe {
  std::string file;
  Track (*render)();
};

const std::vector<SoundRecipe>& AllSounds();

Track RenderClick();
Track RenderPoint();
Track RenderDeath();
Track RenderMiss();
Track RenderCoin();
Track RenderWin();
Track RenderUnlock();
Track RenderMenuMusic();
Track RenderGameMusic();

}  // namespace synth
