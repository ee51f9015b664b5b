/*
 * Turns the colour schemes JSON into ColorStruct values for the level scene. Get calls Load on
 * first use, Load reads the file and hands it to Parse, and Parse runs ParseScheme on each list
 * entry, which relies on the small readers below for colours, gradients and the material. Errors
 * travel back up as failed Results: the readers name the field, Parse adds the source and the
 * entry's position, and Get writes the outcome to the log.
 */
#include "camera/color_scheme_file.h"

#include <array>
#include <optional>
#include <utility>

#include "core/log.h"
#include "platform/backend.h"

namespace {

using ColorStruct = ColorSchemeControl::ColorStruct;
using ColorType = ColorSchemeControl::ColorType;

// The order must follow the numeric values of ColorType, because ParseScheme casts the index found
// here straight to the enum: "DarkBlue" sits at index 4, which is ColorType::DarkBlue.
constexpr std::array<const char*, 5> kTypeNames = {"Violet", "Pink", "Blue", "Red", "DarkBlue"};

core::Result<platform::Color> ReadColor(const platform::Json& j, const std::string& field) {
  if (!j.is_string()) return core::Fail("field \"" + field + "\": wants a colour \"#RRGGBBAA\"");
  auto c = platform::Color::FromHex(j.get<std::string>());
  if (!c) return core::Fail("field \"" + field + "\": " + c.error());
  return c.value();
}

// The index goes into the field name passed down, so a bad second colour of Triangle2 is reported
// as "Triangle2[1]".
core::Result<platform::Gradient> ReadGradient(const platform::Json& j, const std::string& field) {
  if (!j.is_array() || j.empty())
    return core::Fail("field \"" + field + "\": wants a list of colours");
  std::vector<platform::GradientColorKey> colors;
  std::vector<platform::GradientAlphaKey> alphas;
  const std::size_t n = j.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto c = ReadColor(j[i], field + "[" + std::to_string(i) + "]");
    if (!c) return core::Fail(c.error());
    // Three colours land at 0, 0.5 and 1. A single colour goes to 0, since the general formula
    // would divide zero by zero.
    const float t = n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
    colors.push_back({c.value(), t});
    // The colour's own alpha becomes a separate key at the same position, so transparency changes
    // along with the colour.
    alphas.push_back({c.value().a, t});
  }
  return platform::Gradient(std::move(colors), std::move(alphas));
}

// Both members are optional: an absent tint leaves "_TintColor" unset and an absent blend leaves
// the material's default mode, so an empty object is accepted.
core::Result<platform::Material> ReadMaterial(const platform::Json& j, const std::string& field) {
  if (!j.is_object())
    return core::Fail("field \"" + field + "\": wants {\"tint\": colour, \"blend\": mode}");
  platform::Material m;
  if (const platform::Json* tint = platform::JsonMember(j, "tint")) {
    auto c = ReadColor(*tint, field + ".tint");
    if (!c) return core::Fail(c.error());
    m.SetColor("_TintColor", c.value());
  }
  if (const platform::Json* blend = platform::JsonMember(j, "blend")) {
    // A value that is not a string ends in the same error as an unknown mode name.
    const std::string b = blend->is_string() ? blend->get<std::string>() : "";
    if (b == "Alpha")
      m.blend = platform::BlendMode::Alpha;
    else if (b == "Additive")
      m.blend = platform::BlendMode::Additive;
    else if (b == "Multiply")
      m.blend = platform::BlendMode::Multiply;
    else
      return core::Fail("field \"" + field +
                        ".blend\": wants \"Alpha\", \"Additive\" or \"Multiply\"");
  }
  return m;
}

}  // namespace

core::Result<ColorStruct> ColorSchemeFile::ParseScheme(const platform::Json& s) {
  if (!s.is_object()) return core::Fail("not an object");
  ColorStruct c;
  const auto name = platform::JsonString(s, "name");
  if (!name) return core::Fail("field \"name\": wants one of Violet, Pink, Blue, Red, DarkBlue");
  std::optional<int> type;
  // The comparison is exact, so "blue" is rejected as unknown while "Blue" gives 2.
  for (std::size_t i = 0; i < kTypeNames.size(); ++i)
    if (*name == kTypeNames[i]) type = static_cast<int>(i);
  if (!type) return core::Fail("field \"name\": unknown scheme \"" + *name + "\"");
  c.name = static_cast<ColorType>(*type);

  // Pairs each JSON key with the member it fills. A new colour in ColorStruct needs a row here, or
  // it silently keeps its default; every row is a required field.
  const std::pair<const char*, platform::Color ColorStruct::*> colors[] = {
      {"Background", &ColorStruct::Background},
      {"FollowTrail", &ColorStruct::FollowTrail},
      {"Out", &ColorStruct::Out},
      {"SecondaryLine", &ColorStruct::SecondaryLine},
      {"PrimaryLine", &ColorStruct::PrimaryLine},
      {"ParticleTrail", &ColorStruct::ParticleTrail},
      {"SecondaryTrail", &ColorStruct::SecondaryTrail},
      {"PrimaryTrail", &ColorStruct::PrimaryTrail},
      {"BottomSprite", &ColorStruct::BottomSprite},
      {"BottomCheckpoint", &ColorStruct::BottomCheckpoint},
      {"MiddleCheckpoint", &ColorStruct::MiddleCheckpoint},
      {"TopCheckpoint", &ColorStruct::TopCheckpoint},
      {"WaveColor", &ColorStruct::WaveColor},
      {"DesintegrationColor", &ColorStruct::DesintegrationColor},
      {"FinishCircleColor", &ColorStruct::FinishCircleColor},
      {"PlayerWave", &ColorStruct::PlayerWave},
  };
  // Stops at the first missing or malformed colour, so one error is reported per scheme even if
  // several fields are bad.
  for (const auto& [key, member] : colors) {
    const platform::Json* m = platform::JsonMember(s, key);
    if (!m) return core::Fail(std::string("field \"") + key + "\": missing");
    auto v = ReadColor(*m, key);
    if (!v) return core::Fail(v.error());
    c.*member = v.value();
  }
  const platform::Json* t1 = platform::JsonMember(s, "Triangle1");
  if (!t1) return core::Fail("field \"Triangle1\": missing");
  auto material = ReadMaterial(*t1, "Triangle1");
  if (!material) return core::Fail(material.error());
  c.Triangle1 = material.value();
  for (auto [key, member] : {std::pair{"Triangle2", &ColorStruct::Triangle2},
                             std::pair{"Triangle3", &ColorStruct::Triangle3}}) {
    const platform::Json* m = platform::JsonMember(s, key);
    if (!m) return core::Fail(std::string("field \"") + key + "\": missing");
    auto g = ReadGradient(*m, key);
    if (!g) return core::Fail(g.error());
    c.*member = g.value();
  }
  // The background cycle is optional: a scheme without it keeps the scene's own.
  for (auto [key, member] : {std::pair{"BackgroundStart", &ColorStruct::BackgroundStart},
                             std::pair{"BackgroundEnd", &ColorStruct::BackgroundEnd}}) {
    if (const platform::Json* m = platform::JsonMember(s, key)) {
      auto g = ReadGradient(*m, key);
      if (!g) return core::Fail(g.error());
      c.*member = g.value();
    }
  }
  // The two ends form one cycle, so a lone end rejects the whole scheme.
  if (c.BackgroundStart.has_value() != c.BackgroundEnd.has_value())
    return core::Fail("fields \"BackgroundStart\" and \"BackgroundEnd\": give both or neither");
  return c;
}

// Entries keep their file order and duplicates of a name are kept too. An empty list succeeds with
// an empty result.
core::Result<std::vector<ColorStruct>> ColorSchemeFile::Parse(const platform::Json& json,
                                                              const std::string& source,
                                                              std::vector<std::string>* skipped) {
  const platform::Json* list = platform::JsonMember(json, "schemes");
  if (!list || !list->is_array())
    return core::Fail(source + ": field \"schemes\": wants a list of schemes");
  std::vector<ColorStruct> out;
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto scheme = ParseScheme((*list)[i]);
    if (scheme) {
      out.push_back(std::move(scheme.value()));
      continue;
    }
    // The name is read again from the JSON because a failed scheme returns only its error. A
    // message then reads like: source: schemes[2] (Blue): field "Out": missing.
    const auto name = platform::JsonString((*list)[i], "name");
    const std::string where =
        source + ": schemes[" + std::to_string(i) + "]" + (name ? " (" + *name + ")" : "");
    if (skipped) skipped->push_back(where + ": " + scheme.error());
  }
  return out;
}

core::Result<std::vector<ColorStruct>> ColorSchemeFile::Load(const std::string& path,
                                                             std::vector<std::string>* skipped) {
  auto json = platform::ReadJsonFile(path, platform::kConfigFileCap);
  if (!json) return core::Fail(json.error());
  return Parse(json.value(), path, skipped);
}

// The local static is filled on the first call and kept until the program ends, so later edits to
// the file have no effect while it runs. A failed load is remembered as an empty list and not
// tried again.
const std::vector<ColorStruct>& ColorSchemeFile::Get() {
  static const std::vector<ColorStruct> schemes = [] {
    std::vector<std::string> skipped;
    auto loaded = Load(platform::AssetsPath() + "/config/color_schemes.json", &skipped);
    for (const std::string& s : skipped) core::Log::Error(s + " (scheme left out)");
    if (!loaded) {
      core::Log::Error(loaded.error() + " (the level keeps its authored colours)");
      return std::vector<ColorStruct>{};
    }
    return std::move(loaded.value());
  }();
  return schemes;
}
