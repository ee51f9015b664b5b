#pragma once
// The level plan (assets/level_plan.json): what the level builder makes of which picture.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "outline_tracer.h"

namespace tracer {

struct PlannedLevel {
  std::string name;          // main levels; pack levels are named "<blockName> <n>"
  std::string picture;       // baked picture name
  std::size_t anchors = 10;  // at most this many anchors
  std::string direction = "Clockwise";
  std::string start = "bottom";  // start anchor: "bottom", "top", "left" or "right" extreme
  bool convex = false;           // trace the convex hull (gentle first levels)
  // Widest side of the anchors in world units (the config's levelSpan when unset): a smaller
  // level has shorter legs, so less time between taps.
  std::optional<double> span;
  // One of the first main levels, the store's screenshots: its picture must sit inside its
  // outline more strictly (LevelBuilder::FitLimits).
  bool storeLevel = false;
  std::optional<std::string> startColor;  // default: the picture's dominant colours
  std::optional<std::string> endColor;
  TraceSettings trace;
};

struct PlannedPack {
  std::string file;  // packs/<file>.json
  std::string blockName;
  int startPosition = 0;
  std::string packPreview;
  std::string headerPicture;  // optional
  std::string activeStar;
  std::string disabledStar;
  std::string activeFrame;
  std::string disabledFrame;
  std::vector<PlannedLevel> levels;
};

struct LevelPlan {
  // How many main levels, from the first, are held to the store's fit limits.
  static constexpr std::size_t kStoreLevels = 10;

  std::vector<PlannedLevel> main;
  std::vector<PlannedPack> packs;

  static core::Result<LevelPlan> Parse(const std::string& text, const std::string& where);
  static core::Result<LevelPlan> Load(const std::string& path);
};

}  // namespace tracer
