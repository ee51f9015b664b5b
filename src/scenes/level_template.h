#pragma once
// The level template the controller instantiates: the level curve, its lines, the picture
// with its outline and appear mode, and the finish gate with its two triggers.
#include "platform/template.h"
#include "scenes/gameplay_config.h"

namespace scenes {

platform::Template MakeLevelTemplate(const GameplayConfig& config);

}  // namespace scenes
