#pragma once
// The speed run's look around the dot: the boost effect (a glow whose tint fades in with the
// run) and the speed lines and comet tail that follow it.
namespace platform {
class Engine;
class SpriteRenderer;
}  // namespace platform
class GameSheduler;
class SpeedRunLook;

namespace scenes {

// `tail` is the dot's short glow behind it, drawn out during the run (may be null).
SpeedRunLook* AddSpeedRunLook(platform::Engine& e, GameSheduler& controller,
                              platform::SpriteRenderer* tail);

}  // namespace scenes
