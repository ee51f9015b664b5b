#include "app/app.h"

namespace lumivo {
void AddUiSystem(platform::Engine&, platform::Backend*) {}
}  // namespace lumivo
