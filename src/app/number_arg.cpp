/*
 * Parses numeric option text with from_chars and answers a bad value with an error that starts
 * with the option's name. Int and Real work in two steps: the first test rejects text that isn't a
 * number from end to end, the second a number outside the limits, so the two mistakes get
 * different messages. WxH splits its text and hands both halves to Int.
 */
#include "app/number_arg.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace lumivo {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string RangeText(long long min, long long max) {
  return "from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string RealText(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace

core::Result<long long> NumberArg::Int(const std::string& option, const std::string& text,
                                       long long min, long long max) {
  long long v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, v, 10);
  // A number too big for long long is still read to its last digit, so 99999999999999999999 passes
  // here and is reported below as out of range, while 1x stops at the x and fails.
  if (text.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != last)
    return core::Fail(option + " wants a whole number " + RangeText(min, max) + ", not " +
                      Quoted(text));
  if (ec == std::errc::result_out_of_range || v < min || v > max)
    return core::Fail(option + " " + text + " is out of range: give a whole number " +
                      RangeText(min, max));
  return v;
}

core::Result<double> NumberArg::Real(const std::string& option, const std::string& text, double min,
                                     double max) {
  double v = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes no leading '+', no spaces and no hex prefix: what a player types or nothing.
  auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
  const std::string range = "from " + RealText(min) + " to " + RealText(max);
  if (text.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != last)
    return core::Fail(option + " wants a number " + range + ", not " + Quoted(text));
  // The general format also accepts inf and nan. NaN compares false with both limits, so only
  // isfinite keeps it out.
  if (ec == std::errc::result_out_of_range || !std::isfinite(v) || v < min || v > max)
    return core::Fail(option + " " + text + " is out of range: give a number " + range);
  return v;
}

core::Result<NumberArg::Size> NumberArg::WxH(const std::string& option, const std::string& text,
                                             int maxSide) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos)
    return core::Fail(option + " wants WxH, e.g. 1080x1920, not " + Quoted(text));
  // The split is at the first x, so 10x20x30 leaves 20x30 as the height, which Int rejects.
  auto w = Int(option + " width", text.substr(0, x), 1, maxSide);
  if (!w) return core::Fail(w.error());
  auto h = Int(option + " height", text.substr(x + 1), 1, maxSide);
  if (!h) return core::Fail(h.error());
  // Both values lie in 1 to maxSide, itself an int, so the casts lose nothing.
  return Size{static_cast<int>(w.value()), static_cast<int>(h.value())};
}

}  // namespace lumivo
