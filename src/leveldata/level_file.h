#pragma once
// Level, pack and order files, read by the game and written by the level builder. A level
// file: `name`, `picture` (a baked picture), `anchors` ([[x, y], ...], in order, closed), `point`
// (start anchor), `direction` ("Clockwise" or "Counterclockwise"), `scale` ([x, y, z]),
// `startColor`, `endColor` ("#RRGGBBAA"). A pack file adds `blockName`, `startPosition`,
// `packPreview`, `headerPicture` (optional), `activeStar`, `disabledStar`, `activeFrame`,
// `disabledFrame` and its `levels` (level objects). The order file lists the main levels by name.
//
// Every field is checked; an error names the file and the field, e.g.
// `assets/levels/main/003_fox.json: field "anchors[2]": not a finite number`. The writers use
// one fixed layout, so rebuilding the same plan gives the same bytes.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/result.h"
#include "leveldata/vec2.h"
#include "platform/json.h"

namespace leveldata {

struct LevelData {
  std::string name;
  std::string picture;
  std::vector<Vec2> anchors;  // closed, in order
  int point = 0;              // start anchor
  std::string direction = "Clockwise";
  std::array<double, 3> scale{1, 1, 1};
  std::string startColor = "#FFFFFFFF";
  std::string endColor = "#FFFFFFFF";

  bool Clockwise() const { return direction == "Clockwise"; }
};

struct PackData {
  std::string blockName;
  int startPosition = 0;
  std::string packPreview;    // may be empty
  std::string headerPicture;  // the picture at the head of the pack's page; may be empty
  std::string activeStar;
  std::string disabledStar;
  std::string activeFrame;
  std::string disabledFrame;
  // The pack's good levels; each bad one was left out with one log line.
  std::vector<LevelData> levels;
};

struct LevelOrder {
  std::vector<std::string> levels;
  bool enabled = true;
};

struct LevelFileOptions {
  // Answers whether a baked picture of that name exists; empty: any name is taken.
  std::function<bool(const std::string& picture)> pictureExists;
  // A checkpoint's outer (red) zone, for the playability checks: the game passes its tuning
  // value (gameplay.json "zoneRadiusRed"); this default is the shipped one.
  double outerZoneRadius = 0.38;
};

class LevelFile {
 public:
  static core::Result<LevelData> Load(const std::string& path,
                                      const LevelFileOptions& options = {});
  // `source` names the file in errors; `field` prefixes the field names (a pack's "levels[3]").
  static core::Result<LevelData> Parse(const platform::Json& json, const std::string& source,
                                       const LevelFileOptions& options = {},
                                       const std::string& field = {});
  // A pack with a bad pack field fails whole; a bad level inside a good pack is logged and
  // left out.
  static core::Result<PackData> LoadPack(const std::string& path,
                                         const LevelFileOptions& options = {});
  static core::Result<PackData> ParsePack(const platform::Json& json, const std::string& source,
                                          const LevelFileOptions& options = {});
  // A list of names, or {"enabled": bool, "levels": [names]}.
  static core::Result<LevelOrder> LoadOrder(const std::string& path);
  static core::Result<LevelOrder> ParseOrder(const platform::Json& json, const std::string& source);

  static std::string ToJson(const LevelData& level);
  static std::string PackToJson(const PackData& pack);
  static std::string OrderToJson(const std::vector<std::string>& names);
  // Written beside and renamed, so an interrupted build never leaves half a level.
  static core::Result<void> WriteText(const std::string& path, const std::string& text);

  // Shortest fixed form with at most `decimals` decimals ("1.5", "-0.25", "3").
  static std::string FormatNumber(double value, int decimals = 3);
  static bool IsColor(const std::string& text);  // "#RRGGBBAA"
};

}  // namespace leveldata
