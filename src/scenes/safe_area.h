#pragma once
// The top inset the HUD keeps clear, in canvas units: the status bar on ordinary phones, and
// the notch or camera cut-out that phones taller than 9:16 carry.
namespace platform {
class Engine;
}

namespace scenes {

struct SafeArea {
  static constexpr float kTop = 84.0f;
  static constexpr float kTopTall = 150.0f;
  // kTopTall on screens narrower than about 9:17.3, else kTop (no graphics: kTop).
  static float Top(platform::Engine& e);
};

}  // namespace scenes
