/*
 * Converts colours between hex text, bytes, a packed integer and float channels. Text becomes
 * bytes first and then passes through FromBytes. The way back goes through ToByte, which R8 to A8
 * share, so ToHex and PackedRgba round alike.
 */
#include "platform/color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint8_t ToByte(float v) {
  // Clamping comes before scaling so that a channel outside 0..1, as Lerp can produce, does not
  // wrap: 1.2 gives 255, and 0.5 gives lround(127.5) = 128.
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

core::Result<Color> Color::FromHex(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  if (digits.size() != 6 && digits.size() != 8) {
    return core::Fail("colour \"" + std::string(text) + "\" is not #RRGGBB or #RRGGBBAA");
  }
  // Alpha starts at 255, so six digits give an opaque colour: "FF8000" becomes 255, 128, 0, 255.
  uint8_t bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < digits.size(); i += 2) {
    const int hi = HexDigit(digits[i]);
    const int lo = HexDigit(digits[i + 1]);
    if (hi < 0 || lo < 0)
      return core::Fail("colour \"" + std::string(text) + "\" has a non-hex digit");
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
  return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
               from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

std::string Color::ToHex() const {
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", R8(), G8(), B8(), A8());
  return buf;
}

uint8_t Color::R8() const { return ToByte(r); }
uint8_t Color::G8() const { return ToByte(g); }
uint8_t Color::B8() const { return ToByte(b); }
uint8_t Color::A8() const { return ToByte(a); }

uint32_t Color::PackedRgba() const {
  // Each byte is widened first; promoted to a signed int instead, a red of 128 or more would reach
  // the sign bit when shifted by 24.
  return (uint32_t{R8()} << 24) | (uint32_t{G8()} << 16) | (uint32_t{B8()} << 8) | uint32_t{A8()};
}

}  // namespace platform
