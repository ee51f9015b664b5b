/*
 * Converts levels, packs and the level order to JSON text and back, and reads and writes text
 * files. Output is laid out by hand with a fixed key order, using the JSON library only to quote
 * strings, so equal data gives equal text. Input goes through the library's parser and is then
 * checked field by field, the first bad field ending the parse with a message that says where it
 * is. Single levels and packs share one writer and one reader for a level's fields, so a change to
 * those fields belongs in both.
 */
#include "level_file.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tracer {
namespace {

using nlohmann::json;

// Adds the quotes and escapes the content. The library throws if the string is not valid UTF-8.
std::string Quote(const std::string& s) { return json(s).dump(); }

// Writes the fields without the braces, so each caller adds its own and any comma between levels.
// endColor is last and has no comma; a field added after it would need one there.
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
  // Four decimals match the rounding the builder gives the scale; trailing zeros are trimmed, so 1
  // is written as 1.
  out += pad + "\"scale\": [" + LevelFile::FormatNumber(l.scale[0], 4) + ", " +
         LevelFile::FormatNumber(l.scale[1], 4) + ", " + LevelFile::FormatNumber(l.scale[2], 4) +
         "],\n";
  out += pad + "\"startColor\": " + Quote(l.startColor) + ",\n";
  out += pad + "\"endColor\": " + Quote(l.endColor) + "\n";
}

core::Result<json> ParseObject(const std::string& text, const std::string& where) {
  // With exceptions turned off, bad text gives a discarded value, which has to be tested for
  // first.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) return core::Fail(where + ": not valid JSON");
  if (!doc.is_object()) return core::Fail(where + ": not a JSON object");
  return doc;
}

// A missing key, a wrong type and an empty string all fail with the same message.
core::Result<std::string> GetString(const json& o, const std::string& where, const char* key) {
  const auto it = o.find(key);
  if (it == o.end() || !it->is_string() || it->get<std::string>().empty()) {
    return core::Fail(where + ": \"" + key + "\" must be a non-empty string");
  }
  return it->get<std::string>();
}

// The library keeps 3 and 3.0 apart, so 3.0 is refused here.
core::Result<int> GetInt(const json& o, const std::string& where, const char* key) {
  const auto it = o.find(key);
  if (it == o.end() || !it->is_number_integer()) {
    return core::Fail(where + ": \"" + key + "\" must be a whole number");
  }
  return it->get<int>();
}

// The type test comes first because get<double> throws on a value that is not a number.
bool FiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

core::Result<LevelData> LevelFromJson(const json& o, const std::string& where) {
  LevelData l;
  auto name = GetString(o, where, "name");
  if (!name) return core::Fail(name.error());
  l.name = *name;
  // The name is read first so that later messages can quote it.
  const std::string at = where + " (level \"" + l.name + "\")";
  auto picture = GetString(o, at, "picture");
  if (!picture) return core::Fail(picture.error());
  l.picture = *picture;

  const auto anchors = o.find("anchors");
  if (anchors == o.end() || !anchors->is_array())
    return core::Fail(at + ": \"anchors\" must be a list");
  for (std::size_t i = 0; i < anchors->size(); ++i) {
    const json& a = (*anchors)[i];
    // The size is tested before the elements, as indexing past the end of a const array is
    // undefined.
    if (!a.is_array() || a.size() != 2 || !FiniteNumber(a[0]) || !FiniteNumber(a[1])) {
      return core::Fail(at + ": \"anchors\"[" + std::to_string(i) +
                        "] must be [x, y] finite numbers");
    }
    l.anchors.push_back({a[0].get<double>(), a[1].get<double>()});
  }
  if (l.anchors.size() < 3) return core::Fail(at + ": \"anchors\" needs at least 3 points");

  auto point = GetInt(o, at, "point");
  if (!point) return core::Fail(point.error());
  l.point = *point;
  // Needs the anchors read already: with 5 of them, 0 to 4 are accepted. The negative test comes
  // before the cast, which would turn -1 into a huge index.
  if (l.point < 0 || std::size_t(l.point) >= l.anchors.size()) {
    return core::Fail(at + ": \"point\" " + std::to_string(l.point) + " is not an anchor index");
  }
  auto direction = GetString(o, at, "direction");
  if (!direction) return core::Fail(direction.error());
  // The match is exact, including case.
  if (*direction != "Clockwise" && *direction != "Counterclockwise") {
    return core::Fail(at + ": \"direction\" must be \"Clockwise\" or \"Counterclockwise\"");
  }
  l.direction = *direction;

  const auto scale = o.find("scale");
  if (scale == o.end() || !scale->is_array() || scale->size() != 3) {
    return core::Fail(at + ": \"scale\" must be [x, y, z]");
  }
  for (int i = 0; i < 3; ++i) {
    // Zero is refused as well as negative values.
    if (!FiniteNumber((*scale)[i]) || (*scale)[i].get<double>() <= 0) {
      return core::Fail(at + ": \"scale\" must hold positive finite numbers");
    }
    l.scale[i] = (*scale)[i].get<double>();
  }
  // Both colours go through the same checks, and the key then picks the field that is filled.
  for (const char* key : {"startColor", "endColor"}) {
    auto color = GetString(o, at, key);
    if (!color) return core::Fail(color.error());
    if (!LevelFile::IsColor(*color))
      return core::Fail(at + ": \"" + key + "\" must be \"#RRGGBBAA\"");
    (std::string(key) == "startColor" ? l.startColor : l.endColor) = *color;
  }
  return l;
}

}  // namespace

// Prints with fixed decimals, then trims: at 3 decimals, 2.5 goes from "2.500" to "2.5", and 3
// goes from "3.000" through "3." to "3".
std::string LevelFile::FormatNumber(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // Only text with a point is trimmed; otherwise 100 at 0 decimals would shrink to "1".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // A tiny negative such as -0.0001 at 3 decimals prints as "-0.000" and is trimmed to "-0".
  if (s == "-0") s = "0";
  return s;
}

// Nine characters, a hash and eight hex digits in either case: "#FF8800FF" passes, "#FF8800" does
// not.
bool LevelFile::IsColor(const std::string& text) {
  if (text.size() != 9 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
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
  // Left out when empty, because ParsePack accepts a missing headerPicture but refuses an empty
  // one.
  if (!p.headerPicture.empty()) out += "  \"headerPicture\": " + Quote(p.headerPicture) + ",\n";
  out += "  \"activeStar\": " + Quote(p.activeStar) + ",\n";
  out += "  \"disabledStar\": " + Quote(p.disabledStar) + ",\n";
  out += "  \"activeFrame\": " + Quote(p.activeFrame) + ",\n";
  out += "  \"disabledFrame\": " + Quote(p.disabledFrame) + ",\n";
  out += "  \"levels\": [\n";
  for (std::size_t i = 0; i < p.levels.size(); ++i) {
    out += "    {\n";
    AppendLevelBody(out, p.levels[i], "      ");
    out += i + 1 < p.levels.size() ? "    },\n" : "    }\n";
  }
  out += "  ]\n}\n";
  return out;
}

// "enabled" is written as true every time, and ParseOrder does not read it back.
std::string LevelFile::OrderToJson(const std::vector<std::string>& names) {
  std::string out = "{\n  \"enabled\": true,\n  \"levels\": [\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    out += "    " + Quote(names[i]) + (i + 1 < names.size() ? ",\n" : "\n");
  }
  out += "  ]\n}\n";
  return out;
}

core::Result<LevelData> LevelFile::Parse(const std::string& text, const std::string& where) {
  auto doc = ParseObject(text, where);
  if (!doc) return core::Fail(doc.error());
  return LevelFromJson(*doc, where);
}

core::Result<PackData> LevelFile::ParsePack(const std::string& text, const std::string& where) {
  auto doc = ParseObject(text, where);
  if (!doc) return core::Fail(doc.error());
  const json& o = *doc;
  PackData p;
  // Pairs each required key with the field it fills, so another required string only needs another
  // pair here.
  std::pair<const char*, std::string*> names[] = {
      {"blockName", &p.blockName},     {"packPreview", &p.packPreview},
      {"activeStar", &p.activeStar},   {"disabledStar", &p.disabledStar},
      {"activeFrame", &p.activeFrame}, {"disabledFrame", &p.disabledFrame}};
  for (auto& [key, out] : names) {
    auto s = GetString(o, where, key);
    if (!s) return core::Fail(s.error());
    *out = *s;
  }
  if (o.contains("headerPicture")) {
    auto header = GetString(o, where, "headerPicture");
    if (!header) return core::Fail(header.error());
    p.headerPicture = *header;
  }
  auto start = GetInt(o, where, "startPosition");
  if (!start) return core::Fail(start.error());
  // Only the lower bound can be tested, since a pack file does not hold the number of main levels;
  // the builder checks the upper one.
  if (*start < 0) return core::Fail(where + ": \"startPosition\" must not be negative");
  p.startPosition = *start;
  const auto levels = o.find("levels");
  if (levels == o.end() || !levels->is_array() || levels->empty()) {
    return core::Fail(where + ": \"levels\" must be a non-empty list");
  }
  for (std::size_t i = 0; i < levels->size(); ++i) {
    // Without this test, an entry that is not an object would be reported as lacking a name.
    if (!(*levels)[i].is_object()) {
      return core::Fail(where + ": \"levels\"[" + std::to_string(i) + "] must be an object");
    }
    // The index goes into the place text, so a message can read: packs/a.json "levels"[2] (level
    // "Fish"): and then the fault.
    auto l = LevelFromJson((*levels)[i], where + " \"levels\"[" + std::to_string(i) + "]");
    if (!l) return core::Fail(l.error());
    p.levels.push_back(std::move(*l));
  }
  return p;
}

core::Result<std::vector<std::string>> LevelFile::ParseOrder(const std::string& text,
                                                             const std::string& where) {
  auto doc = ParseObject(text, where);
  if (!doc) return core::Fail(doc.error());
  const auto levels = doc->find("levels");
  // An empty list is accepted here, unlike the levels of a pack.
  if (levels == doc->end() || !levels->is_array())
    return core::Fail(where + ": \"levels\" must be a list");
  std::vector<std::string> names;
  for (const json& n : *levels) {
    if (!n.is_string()) return core::Fail(where + ": \"levels\" must hold level names");
    names.push_back(n.get<std::string>());
  }
  return names;
}

core::Result<std::string> LevelFile::ReadText(const std::string& path) {
  // Binary mode keeps the bytes as they are. An empty file reads as empty text, which ParseObject
  // then refuses as invalid JSON.
  std::ifstream in(path, std::ios::binary);
  if (!in) return core::Fail(path + ": cannot open");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

core::Result<void> LevelFile::WriteText(const std::string& path, const std::string& text) {
  // Written beside and renamed, so an interrupted build never leaves half a level.
  const std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename, which some platforms refuse for an open
    // file.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return core::Fail(tmp + ": cannot write");
    out << text;
    // The flush brings out write errors, such as a full disk, while the old file is still in
    // place.
    if (!out.flush()) return core::Fail(tmp + ": cannot write");
  }
  // If the rename fails, the temporary file is left beside the target.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) return core::Fail(path + ": cannot replace");
  return {};
}

}  // namespace tracer
