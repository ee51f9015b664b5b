#pragma once
// The settings window's rows for playing comfortably: a reduced-motion switch and the
// tap-timing offset for slow screens, both kept with the other settings.
namespace platform {
class Engine;
class Transform;
}  // namespace platform

namespace scenes {

// Two rows centred at `top` and `top` - 130 (canvas units) on the panel.
void AddPlaySettingsRows(platform::Engine& e, platform::Transform* panel, float top);

}  // namespace scenes
