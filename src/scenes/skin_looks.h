#pragma once
// The dot's skins as authored content: for each catalog name a look worn in the level (sprites
// and a trail colour) and a preview for the skins screen, drawn from procedural discs and rings.
#include <string>

#include "levels/game_config.h"

namespace scenes {

// Fills SkinObject and PreviewObject of every catalog skin that has a look here; a name
// without one keeps empty templates (the dot stays plain), logged once.
void AttachSkinLooks(GameConfig& config, float dotRadius);
// The names that have a look, in catalog order of the shipped game.
const std::vector<std::string>& SkinLookNames();

}  // namespace scenes
