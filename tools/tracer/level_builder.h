#pragma once
// Turns the level plan into committed level files: trace each picture, scale it into world
// units and thin it into a playable polygon.
#include <string>

#include "core/result.h"
#include "level_data.h"
#include "level_plan.h"

namespace tracer {

class LevelBuilder {
 public:
  // The least overlap of a level's outline and its picture (OutlineFit) the builder accepts.
  static constexpr double kMinOutlineFit = 0.74;
  // The most of a picture's opaque part the builder lets stick out of the outline, and the
  // farthest its body and its thin strokes may reach past it, as shares of the picture's side
  // (OutlineFit::Protrusion).
  static constexpr double kMaxOutsideShare = 0.05;
  static constexpr double kMaxProtrusion = 0.03;
  static constexpr double kMaxDetailReach = 0.10;
  // The first main levels are the store's screenshots: there the picture sits inside its path.
  static constexpr double kStoreMaxOutsideShare = 0.01;
  static constexpr double kStoreMaxProtrusion = 0.02;

  struct FitLimits {
    double minFit = kMinOutlineFit;
    double maxOutsideShare = kMaxOutsideShare;
    double maxProtrusion = kMaxProtrusion;
    double maxDetailReach = kMaxDetailReach;
  };
  static FitLimits LimitsFor(bool storeLevel);

  // How far the builder may move a picture off the outline's centre, as a share of its side.
  static constexpr double kMaxPictureShift = 0.12;

  // Levels built at once by BuildAll (the machine's cores, at most this many).
  static constexpr unsigned kMaxThreads = 4;

  // Cells a side of the grid the outline refiner measures on.
  static constexpr int kRefineCells = 384;

  LevelBuilder(GameplayConfig config, std::string picturesDir)
      : config_(config), picturesDir_(std::move(picturesDir)) {}

  // Writes a check picture per level (<debugDir>/<file name>.png) when debugDir is not empty.
  void SetDebugDir(std::string dir) { debugDir_ = std::move(dir); }

  // One level at the given dot speed; errors name the level and the picture.
  core::Result<LevelData> Build(const PlannedLevel& planned, double speed) const;

  // main/NNN_<name>.json and main/order.json (main levels in plan order, the plan's first level
  // is the first level), packs/<file>.json. Stale main level files are removed.
  core::Result<void> BuildAll(const LevelPlan& plan, const std::string& outDir) const;

  // "Big Fish" -> "big_fish".
  static std::string FileStem(const std::string& name);

 private:
  GameplayConfig config_;
  std::string picturesDir_;
  std::string debugDir_;
};

}  // namespace tracer
