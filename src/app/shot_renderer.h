#pragma once
// `lumivo shot --window` / `--renderer NAME`: the shot drawn by a window's renderer (the GPU
// path a player meets) rather than by the headless software surface.
#include <string>

#include "core/result.h"

namespace lumivo {

// The AppOptions::windowRenderer for `--renderer NAME`: "" for headless, "window" for the
// renderer the game would pick, else SDL's renderer name. The error lists the names there are.
core::Result<std::string> ShotRenderer(const std::string& name);

}  // namespace lumivo
