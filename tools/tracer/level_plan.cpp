/*
 * Turns the JSON text of a level plan into a LevelPlan, refusing the whole plan at the first value
 * that breaks a rule. Load reads the file and hands its text to Parse, which goes through the
 * document from the top: the shared trace settings, then the main levels, then the packs.
 * ReadLevel reads one level for both lists and starts from a copy of the shared settings, so those
 * have to be read before any level. A position string grows on the way down and ends up at the
 * front of the error message.
 */
#include "level_plan.h"

#include "level_data.h"

namespace tracer {
namespace {

// The one JSON reader of the game, with its nesting limit.
using json = platform::Json;

// Writes just the keys that are present, so the caller's values stay for the rest. Run first on
// the built-in defaults and then on each level's copy, it layers the two: with closeRadius 10 in
// the plan's "trace" and tolerance 2 on a level, that level gets 10 and 2, and keeps 128 and 5 for
// the other two. When a later key fails, t may already be partly changed; both callers then give
// up the whole plan.
core::Result<void> ReadTrace(const json& o, const std::string& at, TraceSettings& t) {
  if (const auto it = o.find("alphaThreshold"); it != o.end()) {
    // A pixel counts as opaque when its alpha is above the threshold, so 255 would leave no opaque
    // pixel at all; 254 still keeps the fully opaque ones. The type test comes first, so the
    // comparisons see a number.
    if (!it->is_number_integer() || *it < 0 || *it > 254)
      return core::Fail(at + ": \"alphaThreshold\" must be 0..254");
    t.alphaThreshold = it->get<int>();
  }
  if (const auto it = o.find("closeRadius"); it != o.end()) {
    if (!it->is_number_integer() || *it < 0 || *it > 64)
      return core::Fail(at + ": \"closeRadius\" must be 0..64");
    t.closeRadius = it->get<int>();
  }
  if (const auto it = o.find("tolerance"); it != o.end()) {
    // Zero is refused here, unlike for closeRadius and strength, where 0 is in range.
    if (!it->is_number() || *it <= 0)
      return core::Fail(at + ": \"tolerance\" must be a positive number");
    t.simplifyTolerance = it->get<double>();
  }
  if (const auto it = o.find("strength"); it != o.end()) {
    // The upper end is exclusive: 89.9 passes, 90 does not.
    if (!it->is_number() || *it < 0 || *it >= 90)
      return core::Fail(at + ": \"strength\" must be 0..90 degrees");
    t.strength = it->get<float>();
  }
  return {};
}

// A missing key, a value of another type and an empty string all give the same error, so a caller
// that gets a value can rely on it having text. Optional keys are therefore tested with contains()
// before the call; otherwise leaving them out would be an error.
core::Result<std::string> Str(const json& o, const std::string& at, const char* key) {
  const auto it = o.find(key);
  if (it == o.end() || !it->is_string() || it->get<std::string>().empty()) {
    return core::Fail(at + ": \"" + key + "\" must be a non-empty string");
  }
  return it->get<std::string>();
}

// With needsName false a "name" in the object is not read and the result's name is left empty; the
// caller has to fill it in, as Parse does for pack levels.
core::Result<PlannedLevel> ReadLevel(const json& o, const std::string& at,
                                     const TraceSettings& defaults, bool needsName) {
  if (!o.is_object()) return core::Fail(at + ": must be an object");
  PlannedLevel l;
  // Has to come before ReadTrace below, which overwrites single fields of this copy.
  l.trace = defaults;
  if (needsName) {
    auto name = Str(o, at, "name");
    if (!name) return core::Fail(name.error());
    l.name = *name;
  }
  auto picture = Str(o, at, "picture");
  if (!picture) return core::Fail(picture.error());
  l.picture = *picture;
  const auto anchors = o.find("anchors");
  // Three is the least that makes a polygon. The value is an upper limit for the outline, not an
  // exact count.
  if (anchors == o.end() || !anchors->is_number_integer() || *anchors < 3) {
    return core::Fail(at + ": \"anchors\" must be a whole number of at least 3");
  }
  l.anchors = anchors->get<std::size_t>();
  if (o.contains("direction")) {
    auto d = Str(o, at, "direction");
    // Str's own error is replaced here, so that a wrong type and an unknown word both get the
    // message listing the allowed words. The match is exact, capitals included.
    if (!d || (*d != "Clockwise" && *d != "Counterclockwise")) {
      return core::Fail(at + ": \"direction\" must be \"Clockwise\" or \"Counterclockwise\"");
    }
    l.direction = *d;
  }
  if (o.contains("start")) {
    auto s = Str(o, at, "start");
    if (!s || (*s != "bottom" && *s != "top" && *s != "left" && *s != "right")) {
      return core::Fail(at + ": \"start\" must be \"bottom\", \"top\", \"left\" or \"right\"");
    }
    l.start = *s;
  }
  if (const auto it = o.find("convex"); it != o.end()) {
    if (!it->is_boolean()) return core::Fail(at + ": \"convex\" must be true or false");
    l.convex = it->get<bool>();
  }
  if (const auto it = o.find("span"); it != o.end()) {
    // Both ends are allowed: 4 and 16 pass, 3.9 and 16.1 do not. Without the key, span stays
    // unset, which is different from any number and leaves the width to the config.
    if (!it->is_number() || !(*it >= 4.0 && *it <= 16.0))
      return core::Fail(at + ": \"span\" must be a number from 4 to 16 (world units)");
    l.span = it->get<double>();
  }
  // A colour that is left out stays unset rather than getting a default here, so the builder can
  // tell it from a chosen one. Each of the two can be given without the other.
  for (const char* key : {"startColor", "endColor"}) {
    if (!o.contains(key)) continue;
    auto c = Str(o, at, key);
    if (!c || !LevelFile::IsColor(*c))
      return core::Fail(at + ": \"" + key + "\" must be \"#RRGGBBAA\"");
    (std::string(key) == "startColor" ? l.startColor : l.endColor) = *c;
  }
  // The trace keys sit directly in the level's object, beside "picture" and "anchors", not in a
  // nested "trace" as at the top of the plan.
  if (auto r = ReadTrace(o, at, l.trace); !r) return core::Fail(r.error());
  return l;
}

}  // namespace

// Nothing partial comes back: the plan is returned after the last check, and each failure before
// that drops what was read so far. "main" is required, while "trace" and "packs" may be left out.
core::Result<LevelPlan> LevelPlan::Parse(const std::string& text, const std::string& where) {
  auto parsed = platform::ParseJson(text, where);
  if (!parsed) return core::Fail(parsed.error());
  const json& doc = *parsed;
  if (!doc.is_object()) return core::Fail(where + ": not a JSON object");
  TraceSettings defaults;
  if (const auto it = doc.find("trace"); it != doc.end()) {
    if (!it->is_object()) return core::Fail(where + ": \"trace\" must be an object");
    if (auto r = ReadTrace(*it, where + " \"trace\"", defaults); !r) return core::Fail(r.error());
  }
  LevelPlan plan;
  const auto main = doc.find("main");
  if (main == doc.end() || !main->is_array() || main->empty()) {
    return core::Fail(where + ": \"main\" must be a non-empty list of levels");
  }
  for (std::size_t i = 0; i < main->size(); ++i) {
    // The index in messages counts from 0, so the third main level is reported as "main"[2].
    auto l = ReadLevel((*main)[i], where + " \"main\"[" + std::to_string(i) + "]", defaults, true);
    if (!l) return core::Fail(l.error());
    // Set from the place in the list, not from a key: indexes 0 to 9 are store levels, index 10 is
    // the first that is not. Moving levels around in the plan therefore changes which ones are
    // held to the stricter limits. Pack levels keep false.
    l->storeLevel = i < kStoreLevels;
    plan.main.push_back(std::move(*l));
  }
  if (const auto packs = doc.find("packs"); packs != doc.end()) {
    if (!packs->is_array()) return core::Fail(where + ": \"packs\" must be a list");
    for (std::size_t i = 0; i < packs->size(); ++i) {
      const json& o = (*packs)[i];
      const std::string at = where + " \"packs\"[" + std::to_string(i) + "]";
      if (!o.is_object()) return core::Fail(at + ": must be an object");
      PlannedPack p;
      // The required strings of a pack, each paired with the field it fills. The pointers lead
      // into p, so p must not be moved before the loop below is done; a new required string needs
      // just one more row.
      std::pair<const char*, std::string*> fields[] = {{"file", &p.file},
                                                       {"blockName", &p.blockName},
                                                       {"packPreview", &p.packPreview},
                                                       {"activeStar", &p.activeStar},
                                                       {"disabledStar", &p.disabledStar},
                                                       {"activeFrame", &p.activeFrame},
                                                       {"disabledFrame", &p.disabledFrame}};
      for (auto& [key, out] : fields) {
        auto s = Str(o, at, key);
        if (!s) return core::Fail(s.error());
        *out = *s;
      }
      // Kept out of the table above because it may be missing, which leaves the field empty; when
      // the key is there, an empty string is still an error.
      if (o.contains("headerPicture")) {
        auto h = Str(o, at, "headerPicture");
        if (!h) return core::Fail(h.error());
        p.headerPicture = *h;
      }
      const auto start = o.find("startPosition");
      if (start == o.end() || !start->is_number_integer() || *start < 0) {
        return core::Fail(at + ": \"startPosition\" must be a whole number of at least 0");
      }
      p.startPosition = start->get<int>();
      const auto levels = o.find("levels");
      if (levels == o.end() || !levels->is_array() || levels->empty()) {
        return core::Fail(at + ": \"levels\" must be a non-empty list");
      }
      for (std::size_t k = 0; k < levels->size(); ++k) {
        auto l =
            ReadLevel((*levels)[k], at + " \"levels\"[" + std::to_string(k) + "]", defaults, false);
        if (!l) return core::Fail(l.error());
        // Numbered from 1 for the player-facing name: with blockName "Pets", index 0 becomes "Pets
        // 1". This relies on blockName having been read above.
        l->name = p.blockName + " " + std::to_string(k + 1);
        p.levels.push_back(std::move(*l));
      }
      plan.packs.push_back(std::move(p));
    }
  }
  return plan;
}

// The path doubles as the position string, so errors from Parse begin with the file's path.
core::Result<LevelPlan> LevelPlan::Load(const std::string& path) {
  auto text = platform::ReadTextFile(path, platform::kConfigFileCap);
  if (!text) return core::Fail(text.error());
  return Parse(*text, path);
}

}  // namespace tracer
