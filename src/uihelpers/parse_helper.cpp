/*
 * Turns typed text into a float and back; a failed parse leaves both values untouched, and the
 * field is rewritten either way.
 */
#include "uihelpers/parse_helper.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

std::optional<float> ParseDecimal(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  // from_chars does not accept a leading plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  float v = 0;
  const auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // The end check rejects trailing text such as "3x"; isfinite rejects "inf" and "nan", which
  // from_chars reads as numbers.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::string ParseHelper::ToText(float v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void ParseHelper::TryParseTo(std::string& field, float& value, float& valueCurrent) {
  if (auto v = ParseDecimal(field)) {
    value = *v;
    valueCurrent = *v;
  }
  // " +2.50 " ends up as "2.5", while "abc" is replaced by the current value.
  field = ToText(valueCurrent);
}
