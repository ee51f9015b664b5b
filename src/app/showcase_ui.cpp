#include "app/showcase.h"

namespace lumivo {
void BuildShowcaseUi(platform::Scene&) {}
}  // namespace lumivo
