#pragma once
// The settings window's rows for playing comfortably: a reduced-motion switch, the tap-timing
// offset for slow screens and the vibration switch, all kept with the other settings.
namespace platform {
class Engine;
class Transform;
}  // namespace platform

namespace scenes {

// Three rows centred at `top`, `top` - 125 and `top` - 250 (canvas units) on the panel.
void AddPlaySettingsRows(platform::Engine& e, platform::Transform* panel, float top);

}  // namespace scenes
