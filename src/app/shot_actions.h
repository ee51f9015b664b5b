#pragma once
// The first-start answers of `lumivo shot`, as `sim` gives them: the privacy window's tick and
// Agree, and a tap on a shown button by its object name, each a real press on the screen.
#include <string>

#include "app/app.h"
#include "core/result.h"

namespace lumivo {

// A press and release in the middle of the shown button called `name`.
core::Result<void> TapShownButton(App& app, const std::string& name);
// Ticks the privacy window's box (unless ticked), then presses Agree.
core::Result<void> AgreeToPolicy(App& app);

}  // namespace lumivo
