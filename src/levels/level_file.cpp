#include "levels/level_file.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "core/log.h"
#include "levels/level_curve_template.h"
#include "levels/level_playability.h"
#include "platform/backend.h"

namespace {

using platform::Json;

// Collects the context of one file so every check can name the file and the field.
struct Checker {
  const std::string& source;
  const std::string& prefix;

  std::string Field(const std::string& field) const {
    return prefix.empty() ? field : prefix + "." + field;
  }
  core::Error Fail(const std::string& field, const std::string& reason) const {
    return core::Fail(source + ": field \"" + Field(field) + "\": " + reason);
  }
};

std::optional<float> FiniteFloat(const Json& v) { return platform::JsonToFloat(v); }

// A string member; `error` is filled when it is missing, not a string or empty.
std::optional<std::string> NonEmptyString(const Json& obj, const Checker& c, const std::string& key,
                                          std::optional<core::Error>& error) {
  const Json* v = platform::JsonMember(obj, key);
  if (!v) {
    error = c.Fail(key, "missing");
    return std::nullopt;
  }
  if (!v->is_string()) {
    error = c.Fail(key, "expected a string");
    return std::nullopt;
  }
  std::string s = v->get<std::string>();
  if (s.empty()) {
    error = c.Fail(key, "empty");
    return std::nullopt;
  }
  return s;
}

bool PictureExists(const LevelFileOptions& options, const std::string& picture) {
  if (options.pictureExists) return options.pictureExists(picture);
  std::error_code ec;
  return std::filesystem::is_regular_file(
      platform::AssetsPath() + "/" + LevelFile::PicturePath(picture), ec);
}

std::optional<std::string> Picture(const Json& obj, const Checker& c, const std::string& key,
                                   const LevelFileOptions& options,
                                   std::optional<core::Error>& error) {
  auto name = NonEmptyString(obj, c, key, error);
  if (!name) return std::nullopt;
  if (!PictureExists(options, *name)) {
    error =
        c.Fail(key, "no baked picture \"" + *name + "\" (" + LevelFile::PicturePath(*name) + ")");
    return std::nullopt;
  }
  return name;
}

std::optional<platform::Color> Colour(const Json& obj, const Checker& c, const std::string& key,
                                      std::optional<core::Error>& error) {
  auto text = NonEmptyString(obj, c, key, error);
  if (!text) return std::nullopt;
  if (text->front() != '#') {
    error = c.Fail(key, "\"" + *text + "\" is not a colour \"#RRGGBBAA\"");
    return std::nullopt;
  }
  auto colour = platform::Color::FromHex(*text);
  if (!colour) {
    error = c.Fail(key, "\"" + *text + "\" is not a colour \"#RRGGBBAA\"");
    return std::nullopt;
  }
  return *colour;
}

std::string AnchorField(std::size_t i) { return "anchors[" + std::to_string(i) + "]"; }

}  // namespace

std::string LevelFile::PicturePath(const std::string& picture) {
  return "pictures/" + picture + ".png";
}

core::Result<LevelData> LevelFile::Parse(const Json& json, const std::string& source,
                                         const LevelFileOptions& options,
                                         const std::string& field) {
  const Checker c{source, field};
  if (!json.is_object()) {
    if (field.empty()) return core::Fail(source + ": not a level object");
    return core::Fail(source + ": field \"" + field + "\": not a level object");
  }
  std::optional<core::Error> error;
  LevelData level;

  auto name = NonEmptyString(json, c, "name", error);
  if (!name) return *error;
  level.name = *name;

  auto picture = Picture(json, c, "picture", options, error);
  if (!picture) return *error;
  level.picture = *picture;

  const Json* anchors = platform::JsonMember(json, "anchors");
  if (!anchors) return c.Fail("anchors", "missing");
  if (!anchors->is_array()) return c.Fail("anchors", "expected a list of [x, y]");
  if (anchors->size() < 3)
    return c.Fail("anchors", "fewer than three anchors (" + std::to_string(anchors->size()) + ")");
  if (anchors->size() > LevelPlayability::kMaxAnchors)
    return c.Fail("anchors", std::to_string(anchors->size()) + " anchors (at most " +
                                 std::to_string(LevelPlayability::kMaxAnchors) + ")");
  for (std::size_t i = 0; i < anchors->size(); ++i) {
    const Json& a = (*anchors)[i];
    if (!a.is_array() || a.size() != 2) return c.Fail(AnchorField(i), "expected [x, y]");
    auto x = FiniteFloat(a[0]);
    auto y = FiniteFloat(a[1]);
    if (!x || !y) return c.Fail(AnchorField(i), "not a finite number");
    level.anchors.emplace_back(*x, *y);
  }
  // A zero-length segment has no direction to run or draw.
  for (std::size_t i = 0; i < level.anchors.size(); ++i) {
    const std::size_t prev = i == 0 ? level.anchors.size() - 1 : i - 1;
    if (level.anchors[i] == level.anchors[prev])
      return c.Fail(AnchorField(i),
                    "same place as " + AnchorField(prev) + (i == 0 ? " (the last)" : ""));
  }

  const Json* point = platform::JsonMember(json, "point");
  if (!point) return c.Fail("point", "missing");
  auto pointValue = platform::JsonInt(json, "point");
  if (!pointValue) return c.Fail("point", "expected an integer");
  if (*pointValue < 0 || *pointValue >= static_cast<std::int64_t>(level.anchors.size()))
    return c.Fail("point", std::to_string(*pointValue) + " is outside the anchor list (0.." +
                               std::to_string(level.anchors.size() - 1) + ")");
  level.point = static_cast<int>(*pointValue);

  auto direction = NonEmptyString(json, c, "direction", error);
  if (!direction) return *error;
  if (*direction == "Clockwise")
    level.direction = Line::Dir::Clockwise;
  else if (*direction == "Counterclockwise")
    level.direction = Line::Dir::Counterclockwise;
  else
    return c.Fail("direction", "unknown direction \"" + *direction +
                                   "\" (expected \"Clockwise\" or \"Counterclockwise\")");

  const Json* scale = platform::JsonMember(json, "scale");
  if (!scale) return c.Fail("scale", "missing");
  if (!scale->is_array() || scale->size() != 3) return c.Fail("scale", "expected [x, y, z]");
  for (int i = 0; i < 3; ++i) {
    auto v = FiniteFloat((*scale)[static_cast<std::size_t>(i)]);
    if (!v) return c.Fail("scale[" + std::to_string(i) + "]", "not a finite number");
    level.scale[i] = *v;
  }

  auto start = Colour(json, c, "startColor", error);
  if (!start) return *error;
  level.startColor = *start;
  auto end = Colour(json, c, "endColor", error);
  if (!end) return *error;
  level.endColor = *end;

  const auto problems =
      LevelPlayability::Find(level.anchors, level.point, level.scale, options.outerZoneRadius);
  if (!problems.empty()) return c.Fail(problems.front().field, problems.front().reason);
  return level;
}

core::Result<LevelData> LevelFile::Load(const std::string& path, const LevelFileOptions& options) {
  auto json = platform::ReadJsonFile(path);
  if (!json) return core::Fail(json.error());
  return Parse(*json, path, options);
}

core::Result<PackData> LevelFile::LoadPack(const std::string& path,
                                           const LevelFileOptions& options) {
  auto json = platform::ReadJsonFile(path);
  if (!json) return core::Fail(json.error());
  return ParsePack(*json, path, options);
}

core::Result<PackData> LevelFile::ParsePack(const Json& j, const std::string& path,
                                            const LevelFileOptions& options) {
  if (!j.is_object()) return core::Fail(path + ": not a pack object");
  const std::string noPrefix;
  const Checker c{path, noPrefix};
  std::optional<core::Error> error;
  PackData pack;

  auto block = NonEmptyString(j, c, "blockName", error);
  if (!block) return *error;
  pack.blockName = *block;

  if (!platform::JsonMember(j, "startPosition")) return c.Fail("startPosition", "missing");
  auto startPosition = platform::JsonToInt(*platform::JsonMember(j, "startPosition"));
  if (!startPosition || *startPosition < 0)
    return c.Fail("startPosition", "expected a level index from 0 to 2147483647");
  pack.startPosition = *startPosition;

  // The pack's own preview is optional; its star and frame pictures are not.
  if (platform::JsonMember(j, "packPreview")) {
    auto preview = Picture(j, c, "packPreview", options, error);
    if (!preview) return *error;
    pack.packPreview = *preview;
  }
  if (platform::JsonMember(j, "headerPicture")) {
    auto header = Picture(j, c, "headerPicture", options, error);
    if (!header) return *error;
    pack.headerPicture = *header;
  }
  struct Pic {
    const char* key;
    std::string* out;
  };
  for (const Pic& p :
       {Pic{"activeStar", &pack.activeStar}, Pic{"disabledStar", &pack.disabledStar},
        Pic{"activeFrame", &pack.activeFrame}, Pic{"disabledFrame", &pack.disabledFrame}}) {
    auto pic = Picture(j, c, p.key, options, error);
    if (!pic) return *error;
    *p.out = *pic;
  }

  const Json* levels = platform::JsonMember(j, "levels");
  if (!levels) return c.Fail("levels", "missing");
  if (!levels->is_array()) return c.Fail("levels", "expected a list of levels");
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const std::string field = "levels[" + std::to_string(i) + "]";
    auto level = Parse((*levels)[i], path, options, field);
    if (!level) {
      core::Log::Error(level.error());
      continue;
    }
    bool duplicate = false;
    for (std::size_t k = 0; k < pack.levels.size(); ++k) {
      if (pack.levels[k].name == level->name) {
        core::Log::Error(path + ": field \"" + field + ".name\": \"" + level->name +
                         "\" is already used by " + fields[k]);
        duplicate = true;
        break;
      }
    }
    if (duplicate) continue;
    pack.levels.push_back(std::move(*level));
    fields.push_back(field);
  }
  return pack;
}

LevelParams LevelFile::ToParams(const LevelData& level) {
  LevelParams params;
  params.Name = level.name;
  params.Curve = LevelCurveTemplate::Make(level.name, level.anchors);
  params.FinalPicture.path = PicturePath(level.picture);
  params.Scale = level.scale;
  params.Direction = level.direction;
  params.Point = level.point;
  params.StartColor = level.startColor;
  params.EndColor = level.endColor;
  params.Stars = 0;
  return params;
}
