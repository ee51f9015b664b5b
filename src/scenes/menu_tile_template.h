#pragma once
// The templates of the menu's level tiles: a hexagon frame holding the level's picture, its
// number plate or stars, and (main tiles) the star-lock and video-lock displays.
#include <functional>
#include <string>

#include "platform/template.h"

namespace scenes {

// Side of a tile, canvas units.
constexpr float kTileSize = 300;

// `onLevelStart` is bound to every main tile's start event (the analytics names).
platform::Template MakeLevelTileTemplate(std::function<void(const std::string&)> onLevelStart = {});
platform::Template MakeExtraTileTemplate();

}  // namespace scenes
