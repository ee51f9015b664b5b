/*
 * Turns a labelled curve into one text line and back. Saving joins the label and the keyframes
 * with the "@" separator; loading splits the line the same way, reads four numbers per keyframe
 * and builds a new curve from them. Both directions rely on the separator after the last keyframe,
 * so the two must be changed together.
 */
#include "levels/editor_curve.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "uihelpers/parse_helper.h"

namespace {

// Keeps empty pieces, so "a@b@" gives "a", "b" and "". The result has at least one piece even for
// empty text, which is why LoadSaveData may read pieces[0] unchecked.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// The whole text as a finite float; out of range (1e300) is not a number here.
std::optional<float> Number(const std::string& s) {
  float v = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, v, std::chars_format::general);
  // The ptr test rejects trailing text: "1.5x" stops at the x and gives no number.
  if (s.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::string EditorCurve::GetSaveData() const {
  std::string out = label + kKeySeparator;
  for (const platform::Keyframe& k : curve.keys()) {
    for (float v : {k.time, k.value, k.inTangent, k.outTangent})
      out += ParseHelper::ToText(v) + ParseHelper::separateSign;
    out += kKeySeparator;
  }
  return out;
}

// A failure leaves the old curve in place, since the new one is assigned only after the last
// keyframe has read, but the label has already changed by then.
core::Result<void> EditorCurve::LoadSaveData(const std::string& line) {
  const std::vector<std::string> pieces = Split(line, kKeySeparator);
  label = pieces[0];
  std::vector<platform::Keyframe> keys;
  // Pieces 1 .. count - 2 are keyframes; the empty piece after the last separator is not.
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    const std::vector<std::string> parts = Split(pieces[i], ParseHelper::separateSign);
    float numbers[4] = {};
    for (std::size_t n = 0; n < 4; ++n) {
      // A keyframe with fewer than four parts fails here like an unreadable one, with empty text
      // in the message; parts after the fourth are ignored.
      auto v = n < parts.size() ? Number(parts[n]) : std::nullopt;
      if (!v)
        return core::Fail("curve \"" + label + "\", keyframe " + std::to_string(i) + ": \"" +
                          (n < parts.size() ? parts[n] : std::string()) + "\" is not a number");
      numbers[n] = *v;
    }
    keys.push_back({numbers[0], numbers[1], numbers[2], numbers[3]});
  }
  curve = platform::AnimationCurve(std::move(keys));
  return {};
}
