#pragma once
// Where the game keeps the player's own files: the data folder (preferences, analytics,
// downloaded content) and the pictures folder (saved screenshots).
#include <string>

#include "core/result.h"

namespace platform {

// The game's folder in the user's data folder, with a trailing slash; created when missing.
// LUMIVO_DATA overrides it.
core::Result<std::string> UserDataFolder();
// The same folder without the override: where the preference store lives.
core::Result<std::string> AppDataFolder();
// The desktop's pictures folder (XDG_PICTURES_DIR, else ~/Pictures); LUMIVO_PICTURES overrides.
core::Result<std::string> PicturesFolder();

}  // namespace platform
