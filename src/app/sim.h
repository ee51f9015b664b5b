#pragma once
// `lumivo sim` and `lumivo shot`: the real "Game" scene headless on the virtual clock.
//
// sim prints one JSON object per line for each thing that happens (level built, zones, presses,
// score, finish, loss, win and stars, windows, analytics names, preference writes) and ends
// with {"type":"end",...}. shot renders the scene to a PNG at a game time or frame count.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim_rewards.h"
#include "core/result.h"
#include "levels/level_params.h"
#include "scenes/economy_setup.h"

namespace lumivo {

struct SimOptions {
  int level = 0;          // 1-based main level number; 0 = none
  std::string levelFile;  // a level file (extra mode unless --level is given too)
  // A level made in code (the benchmarks' large generated ones), played in extra mode: no file,
  // so none of a file's limits. Not an option of the command.
  std::shared_ptr<const LevelParams> built;
  std::vector<double> taps;  // presses at these game-time seconds
  std::string autoplay;      // "", "green", "orange" or "red"
  double humanSkill = -1;    // --player human:SKILL, 0..1; below 0: no human player
  int runs = 0;              // sim: this many runs, seeds --seed upwards, one summary line
  double maxSeconds = 600;   // game time before the run is cut off
  std::string prefsPath;     // empty: in memory
  std::string now;           // ISO-8601 UTC for the device clock
  std::string skin;          // worn for the run (stored as worn); empty: as stored
  unsigned seed = 1;
  std::vector<double> away;       // game times the app goes to the background for a second
  std::vector<double> boost;      // game times the boost button is pressed
  bool autoplayBoost = false;     // the bot presses the boost whenever it is charged
  int missAt = 0;                 // the bot lets the n-th checkpoint of each run go untapped
  SimWindowActions actions;       // --continue, --replay N, --watch-energy, --home, --double
  scenes::VideoAdsOverrides ads;  // --ads-primary, --ads-secondary, --ads-outcome, --ads-seconds
  std::string language;  // a code of the texts file ("ar", "th", ...); empty: as the game picks
  // shot only
  std::string out = "shot.png";
  int frames = -1;  // frames to run (-1: until --time or the run's end)
  int width = 540, height = 960;
  bool sizeGiven = false;  // sim: screen places for this size (1080x1920 otherwise)
  double time = -1;        // game seconds to stop at
  std::string open;        // a window to open before the picture is taken (PauseWindow, ...)
  std::string renderer;    // --window / --renderer: AppOptions::windowRenderer ("" headless)
};

// Parses the options after `sim` or `shot`; an error names the option.
core::Result<SimOptions> ParseSimOptions(const std::vector<std::string>& args, bool shot);

struct SimResult {
  enum class End { Win, Loss, Timeout, Error, Menu } end = End::Error;
  int stars = 0;
  float score = 0;
  int maxScore = 0;
  double gameTime = 0;
  long frames = 0;
  std::string error;
};

// One run of the level; each event line goes to `sink` (nullptr: no event stream).
SimResult RunLevel(const SimOptions& options, const std::function<void(std::string_view)>& sink);

// --runs: the runs one after another on fresh progress, seeds counting up from --seed, with no
// event stream; their totals.
struct RunTotals {
  int runs = 0, wins = 0, timeouts = 0;
  int byStars[4] = {0, 0, 0, 0};  // wins by their stars
  std::string error;              // the first run that could not start
  double WinRate() const { return runs ? double(wins) / runs : 0; }
  double ThreeStarRate() const { return runs ? double(byStars[3]) / runs : 0; }
  double MeanStars() const {
    return runs ? (byStars[1] + 2.0 * byStars[2] + 3.0 * byStars[3]) / runs : 0;
  }
};
RunTotals RunMany(const SimOptions& options);

// The command entry points: print to stdout, answer the process exit code.
int RunSim(const SimOptions& options);
int RunShot(const SimOptions& options);
int SimMain(const std::vector<std::string>& args);
int ShotMain(const std::vector<std::string>& args);

}  // namespace lumivo
