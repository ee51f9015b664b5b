#pragma once
// Level and pack files as the game reads them (assets/levels/...), written with a fixed layout
// so that rebuilding the same plan gives the same bytes.
#include <array>
#include <string>
#include <vector>

#include "core/result.h"
#include "vec2.h"

namespace tracer {

struct LevelData {
  std::string name;
  std::string picture;
  std::vector<Vec2> anchors;  // closed, in order
  int point = 0;              // start anchor
  std::string direction = "Clockwise";
  std::array<double, 3> scale{1, 1, 1};
  std::string startColor = "#FFFFFFFF";
  std::string endColor = "#FFFFFFFF";
};

struct PackData {
  std::string blockName;
  int startPosition = 0;
  std::string packPreview;
  std::string headerPicture;  // the picture at the head of the pack's page; empty: none
  std::string activeStar;
  std::string disabledStar;
  std::string activeFrame;
  std::string disabledFrame;
  std::vector<LevelData> levels;
};

class LevelFile {
 public:
  static std::string ToJson(const LevelData& level);
  static std::string PackToJson(const PackData& pack);
  static std::string OrderToJson(const std::vector<std::string>& names);

  // Every field checked; errors name the file and the field.
  static core::Result<LevelData> Parse(const std::string& text, const std::string& where);
  static core::Result<PackData> ParsePack(const std::string& text, const std::string& where);
  static core::Result<std::vector<std::string>> ParseOrder(const std::string& text,
                                                           const std::string& where);

  static core::Result<std::string> ReadText(const std::string& path);
  static core::Result<void> WriteText(const std::string& path, const std::string& text);

  // Shortest fixed form with at most three decimals ("1.5", "-0.25", "3").
  static std::string FormatNumber(double value, int decimals = 3);
  static bool IsColor(const std::string& text);  // "#RRGGBBAA"
};

}  // namespace tracer
