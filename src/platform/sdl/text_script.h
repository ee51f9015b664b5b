#pragma once
// Unicode helpers for text layout: UTF-8 decoding and a coarse script per code point (which
// font and which HarfBuzz script a run gets). Direction and line breaks: platform/text_layout.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::textscript {

enum class Script {
  Common,
  Inherited,
  Digit,
  Latin,
  Greek,
  Cyrillic,
  Arabic,
  Hebrew,
  Thai,
  Han,
  Hiragana,
  Katakana,
  Hangul,
  Other
};

std::vector<char32_t> DecodeUtf8(std::string_view text);  // bad bytes become U+FFFD
void AppendUtf8(std::string& out, char32_t cp);

Script ScriptOf(char32_t cp);
bool IsRtl(Script s);
bool IsStrong(Script s);  // a letter of a particular script
// ISO 15924 tag for HarfBuzz.
const char* ScriptTag(Script s);
// Breaking here would strand a combining mark from its base letter.
bool IsMark(char32_t cp);

}  // namespace platform::textscript
