#pragma once
// Unicode helpers for text layout: UTF-8 decoding, a coarse script per code point, line-break
// opportunities and run direction. Enough for the game's interface languages, not full UAX #9.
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
// True when the paragraph has more right-to-left letters than left-to-right ones.
bool MainlyRtl(const std::vector<char32_t>& text);
// Gives spaces, punctuation and marks the script of the run they belong to, so each run is
// shaped whole and sits where a reader of the paragraph's direction expects it. Digits keep
// Script::Digit (always shaped left to right).
std::vector<Script> ResolveScripts(const std::vector<char32_t>& text, bool rtlParagraph);
// May a line break before text[i]? (after a space, around CJK ideographs and kana)
bool CanBreakBefore(const std::vector<char32_t>& text, size_t i);
// Breaking here would strand a combining mark from its base letter.
bool IsMark(char32_t cp);

}  // namespace platform::textscript
