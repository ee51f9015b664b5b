#pragma once
// The engine showcase: every kind of renderer, text in nine scripts and the UI widgets.
#include "platform/scene.h"

namespace lumivo {
void BuildShowcase(platform::Scene& scene);
}
namespace lumivo {
// The widgets half of the showcase (button, slider, dropdown, scroll view).
void BuildShowcaseUi(platform::Scene& scene);
}  // namespace lumivo
