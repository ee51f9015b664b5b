/*
 * Works out direction, script and break opportunities for one paragraph, then cuts it into lines
 * and display runs. Analyse fills arrays that run parallel to the text; levels come before
 * scripts, because Scripts settles neutral characters one level run at a time. Wrap returns
 * logical ranges and learns widths through a callback, and VisualRuns turns such a range into runs
 * from left to right. Ranges are half-open code point indices into the analysed text.
 */
#include "platform/text_layout.h"

#include <fribidi.h>
#include <linebreak.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <mutex>

namespace platform::textlayout {

using textscript::Script;

namespace {

bool IsThai(char32_t cp) { return cp >= 0x0E01 && cp <= 0x0E5B; }

// The Thai word dictionary, opened once; without it Thai breaks only at spaces.
ThBrk* ThaiBreaker() {
  static ThBrk* brk = nullptr;
  static std::once_flag once;
  std::call_once(once, [] { brk = th_brk_new(nullptr); });
  return brk;
}

void LineBreaks(Paragraph& p) {
  const size_t n = p.text.size();
  p.breakBefore.assign(n, 0);
  if (n == 0) return;
  static std::once_flag once;
  std::call_once(once, [] { init_linebreak(); });
  std::vector<utf32_t> s(p.text.begin(), p.text.end());
  std::vector<char> brks(n);
  set_linebreaks_utf32(s.data(), n, nullptr, brks.data());
  // The library marks a break after code point i, kept here as one before i + 1. The end of the
  // text is left out, as it is no place to wrap.
  for (size_t i = 0; i + 1 < n; ++i)
    if (brks[i] == LINEBREAK_ALLOWBREAK || brks[i] == LINEBREAK_MUSTBREAK) p.breakBefore[i + 1] = 1;
  // Thai writes no spaces between words: the dictionary finds them.
  ThBrk* brk = ThaiBreaker();
  if (!brk) return;
  size_t i = 0;
  while (i < n) {
    if (!IsThai(p.text[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && IsThai(p.text[j])) ++j;
    std::vector<thwchar_t> run(p.text.begin() + static_cast<long>(i),
                               p.text.begin() + static_cast<long>(j));
    run.push_back(0);
    std::vector<int> pos(j - i + 1);
    const int found = th_brk_wc_find_breaks(brk, run.data(), pos.data(), pos.size());
    for (int k = 0; k < found; ++k) {
      const size_t at = i + static_cast<size_t>(pos[static_cast<size_t>(k)]);
      // Positions count from the start of the Thai run: a 3 in a run that begins at 5 sets
      // breakBefore[8]. The run's own edges keep what the general rules gave.
      if (at > i && at < j) p.breakBefore[at] = 1;
    }
    i = j;
  }
}

void BidiLevels(Paragraph& p) {
  const size_t n = p.text.size();
  // These defaults stand when the analysis fails: everything on level 0, left to right.
  p.levels.assign(n, 0);
  p.rtl = false;
  if (n == 0) return;
  std::vector<FriBidiChar> s(p.text.begin(), p.text.end());
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  fribidi_get_bidi_types(s.data(), static_cast<FriBidiStrIndex>(n), types.data());
  fribidi_get_bracket_types(s.data(), static_cast<FriBidiStrIndex>(n), types.data(),
                            brackets.data());
  FriBidiParType base = FRIBIDI_PAR_ON;  // from the first strong letter, else left to right
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(),
                                          static_cast<FriBidiStrIndex>(n), &base,
                                          levels.data()) == 0)
    return;
  p.rtl = FRIBIDI_IS_RTL(base);
  for (size_t i = 0; i < n; ++i) p.levels[i] = static_cast<uint8_t>(levels[i]);
}

// Neutrals and marks take the script of a letter of their own level run: the one before them,
// else the one after, else a script of their direction.
void Scripts(Paragraph& p) {
  const size_t n = p.text.size();
  p.scripts.resize(n);
  for (size_t i = 0; i < n; ++i) p.scripts[i] = textscript::ScriptOf(p.text[i]);
  auto neutral = [&](size_t i) {
    return p.scripts[i] == Script::Common || p.scripts[i] == Script::Inherited;
  };
  size_t i = 0;
  while (i < n) {
    size_t j = i;
    while (j < n && p.levels[j] == p.levels[i]) ++j;
    Script last = Script::Common;
    // After this pass only the neutrals ahead of the level run's first other character are left.
    for (size_t k = i; k < j; ++k) {
      if (!neutral(k)) {
        last = p.scripts[k];
      } else if (last != Script::Common) {
        p.scripts[k] = last;
      }
    }
    Script next = Script::Common;
    // Backwards for those: in "(ab" the bracket takes Latin from the a. With nothing to copy from,
    // the parity of the level decides, odd being right to left. Testing before the decrement keeps
    // the unsigned k from passing below i.
    for (size_t k = j; k-- > i;) {
      if (textscript::IsStrong(p.scripts[k]) || p.scripts[k] == Script::Digit) {
        next = p.scripts[k];
      } else if (neutral(k)) {
        p.scripts[k] = next != Script::Common ? next
                       : (p.levels[k] & 1)    ? Script::Arabic
                                              : Script::Latin;
      }
    }
    i = j;
  }
}

}  // namespace

Paragraph Analyse(std::vector<char32_t> text) {
  Paragraph p;
  for (char32_t& cp : text)
    if (cp == '\t') cp = ' ';
  // Indices refer to the text after this removal, not to the input.
  text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());
  p.text = std::move(text);
  BidiLevels(p);
  Scripts(p);
  LineBreaks(p);
  return p;
}

Paragraph Analyse(std::string_view utf8) { return Analyse(textscript::DecodeUtf8(utf8)); }

std::vector<Span> VisualRuns(const Paragraph& p, size_t begin, size_t end,
                             const std::vector<int>& font) {
  end = std::min(end, p.text.size());
  std::vector<Span> runs;
  std::vector<uint8_t> level;
  for (size_t i = begin; i < end; ++i) {
    const bool split = runs.empty() || p.levels[i] != level.back() ||
                       p.scripts[i] != p.scripts[i - 1] ||
                       (!font.empty() && font[i] != font[i - 1]);
    if (split) {
      runs.push_back(Span{i, i + 1, (p.levels[i] & 1) != 0});
      level.push_back(p.levels[i]);
    } else {
      runs.back().end = i + 1;
    }
  }
  if (runs.empty()) return runs;
  // Rule L2 of the bidi algorithm on whole runs: from the highest level down to the lowest odd
  // one, reverse every stretch of runs at that level or above.
  const uint8_t highest = *std::max_element(level.begin(), level.end());
  uint8_t lowestOdd = 255;
  for (uint8_t l : level)
    if (l & 1) lowestOdd = std::min(lowestOdd, l);
  // Runs A B C D with levels 0 1 2 1: level 2 turns C round alone, level 1 turns B C D into D C B,
  // giving A D C B.
  for (int l = highest; l >= lowestOdd && lowestOdd != 255; --l) {
    size_t k = 0;
    while (k < runs.size()) {
      if (level[k] < l) {
        ++k;
        continue;
      }
      size_t m = k;
      while (m < runs.size() && level[m] >= l) ++m;
      std::reverse(runs.begin() + static_cast<long>(k), runs.begin() + static_cast<long>(m));
      std::reverse(level.begin() + static_cast<long>(k), level.begin() + static_cast<long>(m));
      k = m;
    }
  }
  return runs;
}

// Also reverses the code points inside each right-to-left run, which VisualRuns leaves in logical
// order, and swaps mirrored signs such as ( and ).
std::u32string VisualOrder(const Paragraph& p, size_t begin, size_t end) {
  std::u32string out;
  for (const Span& s : VisualRuns(p, begin, end)) {
    std::u32string piece(p.text.begin() + static_cast<long>(s.begin),
                         p.text.begin() + static_cast<long>(s.end));
    if (s.rtl) {
      std::reverse(piece.begin(), piece.end());
      for (char32_t& cp : piece) {
        FriBidiChar mirrored = 0;
        if (fribidi_get_mirror_char(cp, &mirrored)) cp = mirrored;
      }
    }
    out += piece;
  }
  return out;
}

std::string VisualUtf8(std::string_view utf8) {
  const Paragraph p = Analyse(utf8);
  std::string out;
  for (char32_t cp : VisualOrder(p, 0, p.text.size())) textscript::AppendUtf8(out, cp);
  return out;
}

std::vector<std::pair<size_t, size_t>> Wrap(const Paragraph& p, int maxWidth,
                                            const WidthFn& width) {
  const size_t n = p.text.size();
  std::vector<std::pair<size_t, size_t>> lines;
  // Spaces at the end of a line do not count towards its width, so they cannot push a word onto
  // the next one.
  auto trimmed = [&](size_t b, size_t e) {
    while (e > b && p.text[e - 1] == ' ') --e;
    return e;
  };
  auto fits = [&](size_t b, size_t e) { return width(b, trimmed(b, e)) <= maxWidth; };
  size_t start = 0;
  // An empty paragraph still gives one line; blank lines and the caret in empty text depend on it.
  if (n == 0) {
    lines.emplace_back(0, 0);
    return lines;
  }
  while (start < n) {
    if (maxWidth <= 0 || fits(start, n)) {
      lines.emplace_back(start, trimmed(start, n));
      break;
    }
    size_t best = 0;
    // "aaa bbb" at one unit a character and maxWidth 3: the break before index 4 fits, giving the
    // line (0, 3), and the next line is (4, 7).
    for (size_t i = start + 1; i < n; ++i) {
      if (!p.breakBefore[i]) continue;
      if (!fits(start, i)) break;
      best = i;
    }
    // 0 is no possible break here, so it stands for a first word that is too wide. That word is
    // cut between code points; start + 1 takes at least one even if it does not fit, so the loop
    // moves on.
    if (best == 0) {
      best = start + 1;
      for (size_t i = start + 2; i < n; ++i) {
        // A mark has to stay on the line of its letter.
        if (textscript::IsMark(p.text[i])) continue;
        if (!fits(start, i)) break;
        best = i;
      }
      while (best < n && textscript::IsMark(p.text[best])) ++best;
    }
    lines.emplace_back(start, trimmed(start, best));
    start = best;
    while (start < n && p.text[start] == ' ') ++start;
  }
  return lines;
}

}  // namespace platform::textlayout
