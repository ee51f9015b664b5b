#include "platform/sdl/text_script.h"

namespace platform::textscript {

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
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
      cp = (cp << 6) | (cc & 0x3F);
    }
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

bool IsMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0591 && cp <= 0x05C7) ||
         (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 || cp == 0x0E31 ||
         (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E) ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0x200D;
}

Script ScriptOf(char32_t cp) {
  if (cp >= '0' && cp <= '9') return Script::Digit;
  if ((cp >= 0x0660 && cp <= 0x0669) || (cp >= 0x06F0 && cp <= 0x06F9)) return Script::Digit;
  if (cp >= 0x0300 && cp <= 0x036F) return Script::Inherited;
  if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) return Script::Inherited;
  if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z')) return Script::Latin;
  if (cp < 0x00C0) return cp == 0xAA || cp == 0xBA ? Script::Latin : Script::Common;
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
  if ((cp >= 0x2000 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x303F) ||
      (cp >= 0xFF00 && cp <= 0xFF65)) {
    return Script::Common;
  }
  return Script::Other;
}

bool IsRtl(Script s) { return s == Script::Arabic || s == Script::Hebrew; }

bool IsStrong(Script s) {
  return s != Script::Common && s != Script::Inherited && s != Script::Digit;
}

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
    default:
      return "Zyyy";
  }
}

bool MainlyRtl(const std::vector<char32_t>& text) {
  int rtl = 0;
  int ltr = 0;
  for (char32_t cp : text) {
    const Script s = ScriptOf(cp);
    if (!IsStrong(s)) continue;
    (IsRtl(s) ? rtl : ltr)++;
  }
  return rtl > ltr;
}

std::vector<Script> ResolveScripts(const std::vector<char32_t>& text, bool rtlParagraph) {
  const size_t n = text.size();
  std::vector<Script> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = ScriptOf(text[i]);
  auto neutral = [&](size_t i) { return out[i] == Script::Common || out[i] == Script::Inherited; };
  // Separators inside a number ("1,000", "05:09") and marks on digits stay with the number.
  for (size_t i = 1; i < n; ++i) {
    const bool inNumber = out[i] == Script::Common && i + 1 < n && out[i - 1] == Script::Digit &&
                          out[i + 1] == Script::Digit;
    if (inNumber || (out[i] == Script::Inherited && out[i - 1] == Script::Digit))
      out[i] = Script::Digit;
  }
  // Marks belong to the letter they sit on.
  for (size_t i = 1; i < n; ++i) {
    if (out[i] == Script::Inherited && out[i - 1] != Script::Common) out[i] = out[i - 1];
  }
  // A number reads in the direction of the letters before it (else the paragraph's).
  std::vector<bool> rtl(n, rtlParagraph);
  bool lastRtl = rtlParagraph;
  for (size_t i = 0; i < n; ++i) {
    if (IsStrong(out[i])) lastRtl = IsRtl(out[i]);
    rtl[i] = IsStrong(out[i]) ? IsRtl(out[i]) : lastRtl;
  }
  // Spaces and punctuation between two stretches of one direction take it; between opposite
  // directions, the paragraph's. They join the neighbouring run of that direction.
  size_t i = 0;
  while (i < n) {
    if (!neutral(i)) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && neutral(j)) ++j;
    const bool before = i > 0 ? rtl[i - 1] : rtlParagraph;
    const bool after = j < n ? rtl[j] : rtlParagraph;
    const bool dir = before == after ? before : rtlParagraph;
    Script script = dir ? Script::Arabic : Script::Latin;
    if (i > 0 && rtl[i - 1] == dir && IsStrong(out[i - 1])) {
      script = out[i - 1];
    } else if (j < n && rtl[j] == dir && IsStrong(out[j])) {
      script = out[j];
    }
    for (size_t k = i; k < j; ++k) {
      out[k] = script;
      rtl[k] = dir;
    }
    i = j;
  }
  return out;
}

namespace {
bool IsCjk(char32_t cp) {
  const Script s = ScriptOf(cp);
  return s == Script::Han || s == Script::Hiragana || s == Script::Katakana;
}
// Punctuation that must not begin a line in Chinese and Japanese.
bool IsNoStart(char32_t cp) {
  return cp == 0x3001 || cp == 0x3002 || cp == 0xFF0C || cp == 0xFF0E || cp == 0xFF01 ||
         cp == 0xFF1F || cp == 0x30FC || cp == 0x300D || cp == 0x300F || cp == 0xFF09 ||
         cp == '.' || cp == ',' || cp == '!' || cp == '?' || cp == ')' || cp == ':' || cp == ';';
}
}  // namespace

bool CanBreakBefore(const std::vector<char32_t>& text, size_t i) {
  if (i == 0 || i >= text.size()) return false;
  const char32_t prev = text[i - 1];
  const char32_t cur = text[i];
  if (cur == ' ' || IsMark(cur) || IsNoStart(cur)) return false;
  if (prev == ' ' || prev == '-' || prev == 0x200B) return true;
  return IsCjk(prev) || IsCjk(cur);
}

}  // namespace platform::textscript
