#pragma once
// `lumivo shot --scene Menu --open NAME`: opens one of the menu's windows before the picture is
// taken (SkinsScreen, LevelAdsWindow on the first video-locked level, AdsIconWindow, ...).
#include <string>

#include "core/result.h"
#include "platform/engine.h"

namespace lumivo {

core::Result<void> OpenMenuWindow(platform::Engine& engine, const std::string& name);

}  // namespace lumivo
