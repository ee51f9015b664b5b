/*
 * Turns level, pack and level order files into checked data and writes them back as JSON text.
 * Each loader reads a file under a size cap and passes the document to its parser, which reports a
 * problem by file and field. Parse accepts one level whole or fails; ParsePack fails on its own
 * fields but only logs and drops a bad level. Numbers are kept as read, while the geometry checks
 * use them rounded to float, as the game plays them. The writers build text by hand in a fixed
 * field order, and WriteText puts it on disk.
 */
#include "leveldata/level_file.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>

#include "core/log.h"
#include "leveldata/playability.h"

namespace leveldata {
namespace {

using platform::Json;

// Collects the context of one file so every check can name the file and the field.
struct Checker {
  // References, not copies: both strings must outlive the Checker, so ParsePack needs a named
  // empty string rather than a temporary.
  const std::string& source;
  const std::string& prefix;

  std::string Field(const std::string& field) const {
    // With the prefix "levels[2]", the field "scale" is reported as "levels[2].scale".
    return prefix.empty() ? field : prefix + "." + field;
  }
  core::Error Fail(const std::string& field, const std::string& reason) const {
    return core::Fail(source + ": field \"" + Field(field) + "\": " + reason);
  }
};

// The number as read, when it is also finite as the float the game plays it in.
std::optional<double> PlayableNumber(const Json& v) {
  // The float conversion only tests the range; the caller gets the full double.
  if (!platform::JsonToFloat(v)) return std::nullopt;
  return v.get<double>();
}

// Where the game puts a value: the float it plays with, back in double for the checks.
double AsPlayed(double v) { return static_cast<double>(static_cast<float>(v)); }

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

std::optional<std::string> Picture(const Json& obj, const Checker& c, const std::string& key,
                                   const LevelFileOptions& options,
                                   std::optional<core::Error>& error) {
  auto name = NonEmptyString(obj, c, key, error);
  if (!name) return std::nullopt;
  // Without a pictureExists callback the name is only checked for being a non-empty string.
  if (options.pictureExists && !options.pictureExists(*name)) {
    error = c.Fail(key, "no baked picture \"" + *name + "\" (pictures/" + *name + ".png)");
    return std::nullopt;
  }
  return name;
}

std::optional<std::string> Colour(const Json& obj, const Checker& c, const std::string& key,
                                  std::optional<core::Error>& error) {
  auto text = NonEmptyString(obj, c, key, error);
  if (!text) return std::nullopt;
  if (!LevelFile::IsColor(*text)) {
    error = c.Fail(key, "\"" + *text + "\" is not a colour \"#RRGGBBAA\"");
    return std::nullopt;
  }
  return text;
}

std::string AnchorField(std::size_t i) { return "anchors[" + std::to_string(i) + "]"; }

// A name may hold quotes or backslashes, so the JSON writer does the escaping.
std::string Quote(const std::string& s) { return platform::DumpJson(Json(s)); }

// Writes the fields without the surrounding braces, so ToJson and PackToJson can place them at
// their own depth through `pad`. A field added after endColor must move the comma, as the last one
// has none.
void AppendLevelBody(std::string& out, const LevelData& l, const std::string& pad) {
  out += pad + "\"name\": " + Quote(l.name) + ",\n";
  out += pad + "\"picture\": " + Quote(l.picture) + ",\n";
  out += pad + "\"anchors\": [\n";
  for (std::size_t i = 0; i < l.anchors.size(); ++i) {
    out += pad + "  [" + LevelFile::FormatNumber(l.anchors[i].x) + ", " +
           LevelFile::FormatNumber(l.anchors[i].y) + "]" +
           (i + 1 < l.anchors.size() ? ",\n" : "\n");
  }
  out += pad + "],\n";
  out += pad + "\"point\": " + std::to_string(l.point) + ",\n";
  out += pad + "\"direction\": " + Quote(l.direction) + ",\n";
  out += pad + "\"scale\": [" + LevelFile::FormatNumber(l.scale[0], 4) + ", " +
         LevelFile::FormatNumber(l.scale[1], 4) + ", " + LevelFile::FormatNumber(l.scale[2], 4) +
         "],\n";
  out += pad + "\"startColor\": " + Quote(l.startColor) + ",\n";
  out += pad + "\"endColor\": " + Quote(l.endColor) + "\n";
}

}  // namespace

// Checks in a fixed order and returns at the first failure, so one run reports one problem per
// level. `field` is empty for a level in a file of its own and names the place of a level inside a
// pack.
core::Result<LevelData> LevelFile::Parse(const Json& json, const std::string& source,
                                         const LevelFileOptions& options,
                                         const std::string& field) {
  const Checker c{source, field};
  if (!json.is_object()) {
    if (field.empty()) return core::Fail(source + ": not a level object");
    return core::Fail(source + ": field \"" + field + "\": not a level object");
  }
  // The helpers fill this whenever they return nothing, so *error may be read only after such a
  // return.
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
  // Bounded before the loops below and before LevelPlayability sees the list.
  if (anchors->size() > LevelPlayability::kMaxAnchors)
    return c.Fail("anchors", std::to_string(anchors->size()) + " anchors (at most " +
                                 std::to_string(LevelPlayability::kMaxAnchors) + ")");
  std::vector<Vec2> played;  // where the game puts them
  for (std::size_t i = 0; i < anchors->size(); ++i) {
    const Json& a = (*anchors)[i];
    if (!a.is_array() || a.size() != 2) return c.Fail(AnchorField(i), "expected [x, y]");
    auto x = PlayableNumber(a[0]);
    auto y = PlayableNumber(a[1]);
    if (!x || !y) return c.Fail(AnchorField(i), "not a finite number");
    // Both lists grow together and share indices: level.anchors keeps the file's numbers, `played`
    // their float values.
    level.anchors.push_back({*x, *y});
    played.push_back({AsPlayed(*x), AsPlayed(*y)});
  }
  // A zero-length segment has no direction to run or draw.
  for (std::size_t i = 0; i < played.size(); ++i) {
    // The path is closed, so the first anchor is compared with the last: with four anchors, 0
    // against 3. Float values are compared because 0.1 and 0.1000000001 differ as doubles but are
    // one place in the game.
    const std::size_t prev = i == 0 ? played.size() - 1 : i - 1;
    if (played[i] == played[prev])
      return c.Fail(AnchorField(i),
                    "same place as " + AnchorField(prev) + (i == 0 ? " (the last)" : ""));
  }

  const Json* point = platform::JsonMember(json, "point");
  if (!point) return c.Fail("point", "missing");
  auto pointValue = platform::JsonInt(json, "point");
  if (!pointValue) return c.Fail("point", "expected an integer");
  // Checked before the cast to int, so the cast loses nothing; four anchors allow 0 to 3.
  if (*pointValue < 0 || *pointValue >= static_cast<std::int64_t>(level.anchors.size()))
    return c.Fail("point", std::to_string(*pointValue) + " is outside the anchor list (0.." +
                               std::to_string(level.anchors.size() - 1) + ")");
  level.point = static_cast<int>(*pointValue);

  auto direction = NonEmptyString(json, c, "direction", error);
  if (!direction) return *error;
  if (*direction != "Clockwise" && *direction != "Counterclockwise")
    return c.Fail("direction", "unknown direction \"" + *direction +
                                   "\" (expected \"Clockwise\" or \"Counterclockwise\")");
  level.direction = *direction;

  const Json* scale = platform::JsonMember(json, "scale");
  if (!scale) return c.Fail("scale", "missing");
  if (!scale->is_array() || scale->size() != 3) return c.Fail("scale", "expected [x, y, z]");
  std::array<double, 3> playedScale{};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string at = "scale[" + std::to_string(i) + "]";
    auto v = PlayableNumber((*scale)[i]);
    if (!v) return c.Fail(at, "not a finite number");
    // A picture drawn at a scale of zero or less is gone or mirrored.
    if (*v <= 0) return c.Fail(at, platform::DumpJson((*scale)[i]) + " is not above 0");
    level.scale[i] = *v;
    playedScale[i] = AsPlayed(*v);
  }

  auto start = Colour(json, c, "startColor", error);
  if (!start) return *error;
  level.startColor = *start;
  auto end = Colour(json, c, "endColor", error);
  if (!end) return *error;
  level.endColor = *end;

  // Runs last because it needs anchors, point and scale already known to be valid on their own.
  // Only the first problem found is reported.
  const auto problems =
      LevelPlayability::Find(played, level.point, playedScale, AsPlayed(options.outerZoneRadius));
  if (!problems.empty()) return c.Fail(problems.front().field, problems.front().reason);
  return level;
}

core::Result<LevelData> LevelFile::Load(const std::string& path, const LevelFileOptions& options) {
  auto json = platform::ReadJsonFile(path, platform::kLevelFileCap);
  if (!json) return core::Fail(json.error());
  return Parse(*json, path, options);
}

core::Result<PackData> LevelFile::LoadPack(const std::string& path,
                                           const LevelFileOptions& options) {
  auto json = platform::ReadJsonFile(path, platform::kPackFileCap);
  if (!json) return core::Fail(json.error());
  return ParsePack(*json, path, options);
}

// A bad value in the pack's own fields fails the whole pack. A bad or repeated level is logged and
// left out, so the pack can come back with fewer levels than the file lists, even none.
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

  // Presence is tested first because the next line dereferences the member.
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
  // fields[k] is the place in the file of pack.levels[k], which differs once a level is dropped:
  // if levels[1] fails, levels[2] is stored at index 1.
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
        // The first level with a name wins, and the message points at its place in the file.
        core::Log::Error(path + ": field \"" + field + ".name\": \"" + level->name +
                         "\" is already used by " + fields[k]);
        duplicate = true;
        break;
      }
    }
    if (duplicate) continue;
    // Both lists are extended together; a `continue` above must skip both.
    pack.levels.push_back(std::move(*level));
    fields.push_back(field);
  }
  return pack;
}

core::Result<LevelOrder> LevelFile::LoadOrder(const std::string& path) {
  auto json = platform::ReadJsonFile(path, platform::kLevelOrderFileCap);
  if (!json) return core::Fail(json.error());
  return ParseOrder(*json, path);
}

// Accepts a bare list of names or an object with "levels" and an optional "enabled"; without the
// flag the LevelOrder default stays. One entry that is not a string fails the whole order, while
// repeated names are kept as they stand.
core::Result<LevelOrder> LevelFile::ParseOrder(const Json& json, const std::string& path) {
  const Json* list = &json;
  LevelOrder order;
  if (json.is_object()) {
    list = platform::JsonMember(json, "levels");
    if (platform::JsonMember(json, "enabled")) {
      auto flag = platform::JsonBool(json, "enabled");
      if (!flag) return core::Fail(path + ": field \"enabled\": expected true or false");
      order.enabled = *flag;
    }
    if (!list) return core::Fail(path + ": field \"levels\": missing");
  }
  if (!list->is_array())
    return core::Fail(path + ": field \"levels\": expected a list of level names");
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!(*list)[i].is_string())
      return core::Fail(path + ": field \"levels[" + std::to_string(i) +
                        "]\": expected a level name");
    order.levels.push_back((*list)[i].get<std::string>());
  }
  return order;
}

// Prints with a fixed number of decimals, then strips what carries no value: with four decimals
// 1.5 becomes 1.5000 and then 1.5, and 2 becomes 2.0000, then "2.", then 2.
std::string LevelFile::FormatNumber(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // Without a point the zeros are digits of the number: 100 printed with no decimals must stay
  // 100.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.00001 rounds to -0.0000 at four decimals and strips down to -0.
  if (s == "-0") s = "0";
  return s;
}

bool LevelFile::IsColor(const std::string& text) {
  // Nine characters are the # and eight hex digits, so a colour without alpha is refused.
  if (text.size() != 9 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // isxdigit is undefined for a negative char, hence the cast.
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string LevelFile::ToJson(const LevelData& level) {
  std::string out = "{\n";
  AppendLevelBody(out, level, "  ");
  out += "}\n";
  return out;
}

std::string LevelFile::PackToJson(const PackData& p) {
  std::string out = "{\n";
  out += "  \"blockName\": " + Quote(p.blockName) + ",\n";
  out += "  \"startPosition\": " + std::to_string(p.startPosition) + ",\n";
  out += "  \"packPreview\": " + Quote(p.packPreview) + ",\n";
  // Left out when empty, because ParsePack takes a present key as a picture name and refuses an
  // empty one.
  if (!p.headerPicture.empty()) out += "  \"headerPicture\": " + Quote(p.headerPicture) + ",\n";
  out += "  \"activeStar\": " + Quote(p.activeStar) + ",\n";
  out += "  \"disabledStar\": " + Quote(p.disabledStar) + ",\n";
  out += "  \"activeFrame\": " + Quote(p.activeFrame) + ",\n";
  out += "  \"disabledFrame\": " + Quote(p.disabledFrame) + ",\n";
  out += "  \"levels\": [\n";
  for (std::size_t i = 0; i < p.levels.size(); ++i) {
    out += "    {\n";
    AppendLevelBody(out, p.levels[i], "      ");
    // JSON allows no comma after the last element.
    out += i + 1 < p.levels.size() ? "    },\n" : "    }\n";
  }
  out += "  ]\n}\n";
  return out;
}

// Writes the object form that ParseOrder reads, with the order switched on.
std::string LevelFile::OrderToJson(const std::vector<std::string>& names) {
  std::string out = "{\n  \"enabled\": true,\n  \"levels\": [\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += "    " + Quote(names[i]) + (i + 1 < names.size() ? ",\n" : "\n");
  }
  out += "  ]\n}\n";
  return out;
}

// Writes a sibling file first and then renames it over the target, so a failed write leaves the
// old file as it was.
core::Result<void> LevelFile::WriteText(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return core::Fail(tmp + ": cannot write");
    out << text;
    // Flushed and tested here, since the destructor that closes the stream reports no error.
    if (!out.flush()) return core::Fail(tmp + ": cannot write");
  }
  // Reached after the inner block has closed the stream, so the complete file is renamed.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return core::Fail(path + ": cannot replace");
  return {};
}

}  // namespace leveldata
