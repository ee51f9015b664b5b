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
  std::optional<std::string> startColor;  // default: the picture's dominant colours
  std::optional<std::string> endColor;
  TraceSettings trace;
};

struct PlannedPack {
  std::string file;  // packs/<file>.json
  std::string blockName;
  int startPosition = 0;
  std::string packPreview;
  std::string activeStar;
  std::string disabledStar;
  std::string activeFrame;
  std::string disabledFrame;
  std::vector<PlannedLevel> levels;
};

struct LevelPlan {
  std::vector<PlannedLevel> main;
  std::vector<PlannedPack> packs;

  static core::Result<LevelPlan> Parse(const std::string& text, const std::string& where);
  static core::Result<LevelPlan> Load(const std::string& path);
};

}  // namespace tracer
