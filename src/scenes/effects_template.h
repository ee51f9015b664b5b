#pragma once
// The feedback of a run, built around the dot once the level, the HUD and the scheme are in
// place: the boost and its button, the hit rings, green bursts and waves, the dot's particle
// trail, its combo sparkles and two companions, the turn of its visual.
namespace platform {
class Engine;
}
class GameSheduler;
class UIElements;

namespace scenes {

void AddRunEffects(platform::Engine& e, GameSheduler& controller, UIElements& hud);

}  // namespace scenes
