#pragma once
// Level and pack files. A level file: `name`, `picture` (a baked picture), `anchors`
// ([[x, y], ...], in order, closed), `point` (start anchor), `direction` ("Clockwise" or
// "Counterclockwise"), `scale` ([x, y, z]), `startColor`, `endColor` ("#RRGGBBAA"). A pack
// file adds `blockName`, `startPosition`, `packPreview`, `activeStar`, `disabledStar`,
// `activeFrame`, `disabledFrame` and its `levels` (level objects).
//
// Every field is checked; an error names the file and the field, e.g.
// `assets/levels/main/003_fox.json: field "anchors[2]": not a finite number`.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/result.h"
#include "levels/level_params.h"
#include "platform/color.h"
#include "platform/json.h"

struct LevelData {
  std::string name;
  std::string picture;
  std::vector<glm::vec2> anchors;
  int point = 0;
  Line::Dir direction = Line::Dir::Counterclockwise;
  glm::vec3 scale{1.0f};
  platform::Color startColor;
  platform::Color endColor;
};

struct PackData {
  std::string blockName;
  int startPosition = 0;
  std::string packPreview;
  std::string headerPicture;  // optional: the picture at the head of the pack's page
  std::string activeStar;
  std::string disabledStar;
  std::string activeFrame;
  std::string disabledFrame;
  // The pack's good levels; each bad one was left out with one log line.
  std::vector<LevelData> levels;
};

struct LevelFileOptions {
  // Answers whether a baked picture of that name exists. Empty: the file
  // <assets>/pictures/<picture>.png must exist.
  std::function<bool(const std::string& picture)> pictureExists;
  // A checkpoint's outer (red) zone, for the playability checks: the game passes its tuning
  // value (gameplay.json "zoneRadiusRed"); this default is the shipped one.
  float outerZoneRadius = 0.38f;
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
  // A pack already read; `source` names the file in errors.
  static core::Result<PackData> ParsePack(const platform::Json& json, const std::string& source,
                                          const LevelFileOptions& options = {});

  // The record the game plays: its curve template, its picture "pictures/<picture>.png".
  static LevelParams ToParams(const LevelData& level);
  // Path of a baked picture, relative to the assets folder.
  static std::string PicturePath(const std::string& picture);
};
