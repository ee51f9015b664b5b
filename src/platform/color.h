#pragma once
// RGBA colour with float channels in 0..1, as authored in level files ("#RRGGBBAA").
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"

namespace platform {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  // Accepts "#RRGGBBAA" or "#RRGGBB" (alpha 1); the leading '#' is optional.
  static core::Result<Color> FromHex(std::string_view text);
  static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  // Component-wise, t unclamped (callers clamp where the curve says so).
  static Color Lerp(const Color& from, const Color& to, float t);

  std::string ToHex() const;  // "#RRGGBBAA"
  // Channels as bytes, rounded and clamped.
  uint8_t R8() const;
  uint8_t G8() const;
  uint8_t B8() const;
  uint8_t A8() const;
  uint32_t PackedRgba() const;  // 0xRRGGBBAA

  Color WithAlpha(float alpha) const { return Color{r, g, b, alpha}; }
  Color operator*(const Color& o) const { return Color{r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color& o) const = default;

  static constexpr Color White() { return Color{1, 1, 1, 1}; }
  static constexpr Color Black() { return Color{0, 0, 0, 1}; }
  static constexpr Color Clear() { return Color{0, 0, 0, 0}; }
};

inline Color Lerp(const Color& from, const Color& to, float t) { return Color::Lerp(from, to, t); }

}  // namespace platform
