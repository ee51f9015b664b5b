/*
 * Turns UTF-8 into code points and back, and sorts code points into scripts by fixed ranges.
 * Malformed bytes become U+FFFD, so decoding carries on to the end of the input. ScriptOf supplies
 * the class that the direction, strength and tag functions take, while IsMark looks at the code
 * point itself.
 */
#include "platform/sdl/text_script.h"

namespace platform::textscript {

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  // Each code point uses at least one byte, so this capacity is enough.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xC3 means 2. A stray continuation byte such as
    // 0xA9 matches no pattern and gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // The length test also keeps the loop below inside the input. A cut-off E2 82 at the end
    // yields two replacement characters, one per byte.
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 gives 3, then 0xE9.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Surrogates and values past 0x10FFFF are not characters in UTF-8. Stepping one byte instead
    // of len keeps what follows a broken lead: C3 41 gives U+FFFD, then A.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

// The inverse of the decoding above: 0xE9 becomes C3 A9. The range is not checked here, so cp must
// already be a valid code point.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Covers combining accents, Hebrew, Arabic and Thai signs, variation selectors and the zero width
// joiner. The non-joiner 0x200C is left out, though ScriptOf classes it as Inherited.
bool IsMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0591 && cp <= 0x05C7) ||
         (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 || cp == 0x0E31 ||
         (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E) ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0x200D;
}

// The first matching range wins, so exceptions must stay above the blocks that contain them.
Script ScriptOf(char32_t cp) {
  if (cp >= '0' && cp <= '9') return Script::Digit;
  // These digits lie inside the Arabic block; tested later, they would come out as Arabic and
  // count as right to left.
  if ((cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9)) return Script::Digit;
  if (cp >= 0x0300 && cp <= 0x036F) return Script::Inherited;
  if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) return Script::Inherited;
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return Script::Latin;
  // Below 0xC0 only the ordinal signs 0xAA and 0xBA join the ASCII letters as Latin.
  if (cp < 0x00C0) return cp == 0xAA || cp == 0xBA ? Script::Latin : Script::Common;
  // The multiplication and division signs sit among the accented letters.
  if (cp <= 0x024F) return cp == 0xD7 || cp == 0xF7 ? Script::Common : Script::Latin;
  if (cp >= 0x1E00 && cp <= 0x1EFF) return Script::Latin;
  if ((cp >= 0x0370 && cp <= 0x03FF) || (cp >= 0x1F00 && cp <= 0x1FFF)) return Script::Greek;
  if (cp >= 0x0400 && cp <= 0x052F) return Script::Cyrillic;
  if ((cp >= 0x0590 && cp <= 0x05FF) || (cp >= 0xFB1D && cp <= 0xFB4F)) return Script::Hebrew;
  if ((cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
      (cp >= 0x08A0 && cp <= 0x08FF) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
      (cp >= 0xFE70 && cp <= 0xFEFF)) {
    if (cp == 0x060C || cp == 0x061B || cp == 0x061F || cp == 0x0640)
      return Script::Common;  // shared punctuation
    return Script::Arabic;
  }
  if (cp >= 0x0E00 && cp <= 0x0E7F) return Script::Thai;
  if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
      (cp >= 0xAC00 && cp <= 0xD7AF)) {
    return Script::Hangul;
  }
  if (cp >= 0x3040 && cp <= 0x309F) return Script::Hiragana;
  if ((cp >= 0x30A0 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) ||
      (cp >= 0xFF66 && cp <= 0xFF9F)) {
    return Script::Katakana;
  }
  if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
      (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FFFF)) {
    return Script::Han;
  }
  // Full-width letters are Common as well. The range stops at 0xFF65 because half-width Katakana
  // begins at the next code point.
  if ((cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
      (cp >= 0xFF00 && cp <= 0xFF65)) {
    return Script::Common;
  }
  return Script::Other;
}

bool IsRtl(Script s) { return s == Script::Arabic || s == Script::Hebrew; }

// Other counts as strong, so an unlisted script is not treated like punctuation.
bool IsStrong(Script s) {
  return s != Script::Common && s != Script::Inherited && s != Script::Digit;
}

// Gives four-letter ISO 15924 codes as string literals, which the caller must not free.
const char* ScriptTag(Script s) {
  switch (s) {
    case Script::Latin:
      return "Latn";
    case Script::Greek:
      return "Grek";
    case Script::Cyrillic:
      return "Cyrl";
    case Script::Arabic:
      return "Arab";
    case Script::Hebrew:
      return "Hebr";
    case Script::Thai:
      return "Thai";
    case Script::Han:
      return "Hani";
    case Script::Hiragana:
      return "Hira";
    case Script::Katakana:
      return "Kana";
    case Script::Hangul:
      return "Hang";
    // Common, Inherited, Digit and Other all end here.
    default:
      return "Zyyy";
  }
}

}  // namespace platform::textscript
