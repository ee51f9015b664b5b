#pragma once
// `lumivo sim --scene Menu`: the real menu (and the levels it starts) headless on the virtual
// clock, driven by presses, drags, the back key and taps on level tiles at given seconds of
// real (frame) time. Prints the same event stream as the level simulator: the scenes loaded,
// the menu as built (current level, every tile's state and stars), presses, windows,
// analytics names, preference writes, wins and losses, and {"type":"end",...}.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/result.h"

namespace lumivo {

struct MenuSimOptions {
  struct Action {
    enum class Kind {
      Press,
      Drag,
      Back,
      TapLevel,
      TapExtra,
      Type,
      Agree,
      TapButton
    } kind = Kind::Press;
    double at = 0;  // seconds of frame time from the start
    glm::vec2 from{0.0f}, to{0.0f};
    int level = 0;     // TapLevel: 1-based main level number
    std::string name;  // TapExtra: the extra level's name; Type: the text, "\n" and "\b" kept
                       // as typed (a line break, a backspace)
  };
  std::string scene = "Menu";   // or "Splash"
  std::vector<Action> actions;  // in time order
  std::string autoplay;         // in a level: "", "green", "orange" or "red"
  bool autoplayBoost = false;   // the bot also presses the boost whenever it is charged
  double maxSeconds = 120;
  std::string prefsPath;
  std::string now;
  std::string skin;  // worn (stored as worn); empty: as stored
  unsigned seed = 1;
  int width = 1080, height = 1920;  // the screen the presses are given in, pixels
};

// True when the arguments ask for the menu simulator (a `--scene` option).
bool IsMenuSim(const std::vector<std::string>& args);
core::Result<MenuSimOptions> ParseMenuSimOptions(const std::vector<std::string>& args);

struct MenuSimResult {
  long frames = 0;
  bool quit = false;  // the back key left the game
  std::string scene;  // the scene at the end
  std::string error;
};

MenuSimResult RunMenu(const MenuSimOptions& options,
                      const std::function<void(std::string_view)>& sink);
int MenuSimMain(const std::vector<std::string>& args);

}  // namespace lumivo
