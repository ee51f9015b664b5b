#pragma once
// The game's side of the level files (read and checked in leveldata/level_file.h): where the
// baked pictures are, and the record the level scene plays.
#include <string>

#include "core/result.h"
#include "leveldata/level_file.h"
#include "levels/level_params.h"

using LevelData = leveldata::LevelData;
using PackData = leveldata::PackData;
using LevelFileOptions = leveldata::LevelFileOptions;

class LevelFile {
 public:
  // With no pictureExists in `options`, the file <assets>/pictures/<picture>.png must exist.
  static core::Result<LevelData> Load(const std::string& path,
                                      const LevelFileOptions& options = {});
  static core::Result<PackData> LoadPack(const std::string& path,
                                         const LevelFileOptions& options = {});
  static LevelFileOptions WithBakedPictures(LevelFileOptions options);

  // The record the game plays: its curve template, its picture "pictures/<picture>.png".
  static LevelParams ToParams(const LevelData& level);
  // Path of a baked picture, relative to the assets folder.
  static std::string PicturePath(const std::string& picture);
};
