#pragma once
// The look of the level scene around the level itself: the colour scheme, the drifting
// background with its particle layers, the finish and win effects, the camera's authored
// values and the picture reveal's drawing.
namespace platform {
class Engine;
}
class GameSheduler;

namespace scenes {

// Call once the controller, the camera, the dot and the camera roll are in place.
void AddVisuals(platform::Engine& e, GameSheduler& controller);

}  // namespace scenes
