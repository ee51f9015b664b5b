/*
 * Connects the shared level-file reader to the game. Load and LoadPack pass the work to the reader
 * after making sure the options can answer whether a picture exists. ToParams then turns the data
 * into the record that is played, using the same PicturePath as the existence check, so the file
 * checked is the file later shown.
 */
#include "levels/level_file.h"

#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "levels/level_curve_template.h"
#include "platform/backend.h"
#include "platform/color.h"

std::string LevelFile::PicturePath(const std::string& picture) {
  return "pictures/" + picture + ".png";
}

// A check supplied by the caller is kept, which lets pictures come from elsewhere. The default
// looks under the assets folder and, through the error code, treats a file it cannot examine as
// missing instead of throwing.
LevelFileOptions LevelFile::WithBakedPictures(LevelFileOptions options) {
  if (!options.pictureExists) {
    options.pictureExists = [](const std::string& picture) {
      std::error_code ec;
      return std::filesystem::is_regular_file(platform::AssetsPath() + "/" + PicturePath(picture),
                                              ec);
    };
  }
  return options;
}

core::Result<LevelData> LevelFile::Load(const std::string& path, const LevelFileOptions& options) {
  return leveldata::LevelFile::Load(path, WithBakedPictures(options));
}

core::Result<PackData> LevelFile::LoadPack(const std::string& path,
                                           const LevelFileOptions& options) {
  return leveldata::LevelFile::LoadPack(path, WithBakedPictures(options));
}

// Expects data that has passed the reader's checks, since nothing is validated here.
LevelParams LevelFile::ToParams(const LevelData& level) {
  std::vector<glm::vec2> anchors;
  anchors.reserve(level.anchors.size());
  for (const auto& a : level.anchors)
    anchors.emplace_back(static_cast<float>(a.x), static_cast<float>(a.y));
  // The file reader has checked the colours; a bad one would still give a visible white.
  auto colour = [](const std::string& hex) {
    auto c = platform::Color::FromHex(hex);
    return c ? *c : platform::Color::White();
  };
  LevelParams params;
  params.Name = level.name;
  // A set Curve also marks the record as good, since IsBroken tests nothing else.
  params.Curve = LevelCurveTemplate::Make(level.name, anchors);
  params.FinalPicture.path = PicturePath(level.picture);
  params.Scale = glm::vec3(static_cast<float>(level.scale[0]), static_cast<float>(level.scale[1]),
                           static_cast<float>(level.scale[2]));
  params.Direction = level.Clockwise() ? Line::Dir::Clockwise : Line::Dir::Counterclockwise;
  params.Point = level.point;
  params.StartColor = colour(level.startColor);
  params.EndColor = colour(level.endColor);
  params.Stars = 0;
  return params;
}
