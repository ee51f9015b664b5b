#pragma once
// The run's answers to a tap and to a miss: the praise word and combo count over the dot, the
// miss mark on the checkpoint, the flash and shake.
class GameSheduler;
class UIElements;
namespace platform {
class Engine;
}

namespace scenes {

void AddAnswers(platform::Engine& e, GameSheduler& controller, UIElements& hud);

}  // namespace scenes
