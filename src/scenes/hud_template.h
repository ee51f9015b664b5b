#pragma once
// The level's HUD: the score at the top centre with the progress bar under it, the countdown
// label, and the tap prompt with its hand hint near the bottom.
#include "platform/engine.h"

class PlayerInputManager;
class UIElements;

namespace scenes {

// The HUD canvas is the "Level UI" object (tagged so) and carries the UIElements.
UIElements* MakeHud(platform::Engine& e);
// With a UI system, presses reach the dot through a full-screen touch area under every other
// control, so a tap on a window's button is not also a tap in the level. Without one (the
// simulator, logic tests) the input keeps reading the raw presses.
void ConnectTouchArea(UIElements& hud, PlayerInputManager& input);
// The tapping hand of the guided level, for other screens that show where to tap: its fingertip
// points up, `pos` is its holder's centre from the bottom middle of `parent`.
platform::GameObject* MakeTapHand(platform::Engine& e, platform::Transform* parent, glm::vec2 pos);

}  // namespace scenes
