#pragma once
// The colour schemes file (assets/config/color_schemes.json): {"schemes": [ {...}, ... ]}. Each
// scheme names its type ("Violet", "Pink", "Blue", "Red", "DarkBlue") and gives every colour as
// "#RRGGBBAA"; "Triangle1" is {"tint": colour, "blend": "Alpha" | "Additive" | "Multiply"},
// gradients are lists of colours spread evenly from 0 to 1.
#include <string>
#include <vector>

#include "camera/color_scheme_control.h"
#include "core/result.h"
#include "platform/json.h"

struct ColorSchemeFile {
  // Fails only when the file cannot be read or has no "schemes" list. A bad scheme is left out
  // and described in `skipped` (file, scheme and field), so the good ones still load.
  static core::Result<std::vector<ColorSchemeControl::ColorStruct>> Load(
      const std::string& path, std::vector<std::string>* skipped = nullptr);
  static core::Result<std::vector<ColorSchemeControl::ColorStruct>> Parse(
      const platform::Json& json, const std::string& source,
      std::vector<std::string>* skipped = nullptr);
  // One scheme; the error names the field.
  static core::Result<ColorSchemeControl::ColorStruct> ParseScheme(const platform::Json& scheme);
  // <assets>/config/color_schemes.json, read once; problems are logged, never fatal.
  static const std::vector<ColorSchemeControl::ColorStruct>& Get();
};
