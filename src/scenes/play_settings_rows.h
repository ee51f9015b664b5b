#pragma once
// The settings window's rows for playing comfortably: a reduced-motion switch, the tap-timing
// offset for slow screens and the vibration switch, all kept with the other settings; and the
// switch every on/off row of the window shares.
#include <glm/glm.hpp>

class SwitchPanel;
namespace platform {
class Engine;
class Transform;
}  // namespace platform

namespace scenes {

// A settings row (760 x 110) at `y` on the panel with its name at the reading start; answers
// the row. Right-to-left languages put the name on the right and the control on the left.
// `controlWidth` is what the row keeps for its control at the far end.
platform::Transform* SettingsRow(platform::Engine& e, platform::Transform* panel, const char* name,
                                 float y, const char* key, const char* text,
                                 float controlWidth = 200);
// The on/off switch at the row's far end: a track with a knob that is always there (at the
// end it stands for) and the state's word in the other half.
SwitchPanel* MakeSwitch(platform::Engine& e, platform::Transform* row);

// Three rows centred at `top`, `top` - 125 and `top` - 250 (canvas units) on the panel.
void AddPlaySettingsRows(platform::Engine& e, platform::Transform* panel, float top);

}  // namespace scenes
