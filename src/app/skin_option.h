#pragma once
// `--skin NAME` of the simulators and shots: the stored skin list with that skin owned and worn
// (the rest as stored, or as they start), so a run or a picture shows the dot as a player who
// wears it sees it.
#include <string>

#include "core/result.h"

namespace platform {
class PreferenceStore;
}

namespace lumivo {

// Fails naming the option and the skins there are when the catalog has no such skin.
core::Result<void> WearSkin(platform::PreferenceStore& prefs, const std::string& name);

}  // namespace lumivo
