#pragma once
// The checkpoint templates: nested red, orange and green zone circles (the first main level's
// has the green zone only), radii from the gameplay config.
#include "platform/template.h"
#include "scenes/gameplay_config.h"

namespace scenes {

platform::Template MakeCheckpointTemplate(const GameplayConfig& config);
platform::Template MakeTutorCheckpointTemplate(const GameplayConfig& config);

}  // namespace scenes
